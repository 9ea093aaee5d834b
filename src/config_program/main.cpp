/*
 * Passes on the command line without the program's name.
 */
#include "config_program/config.h"

int main(int argc, char* argv[]) {
    return vantry::runConfigProgram({argv + 1, argv + argc}, vantry::host::openWindow);
}
