/*
 * Passes the arguments after the program's name to runNavProgram, with host::openWindow.
 */
#include "nav_program/nav.h"

int main(int argc, char* argv[]) {
    return vantry::runNavProgram({argv + 1, argv + argc}, vantry::host::openWindow);
}
