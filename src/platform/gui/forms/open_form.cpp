#include "platform/gui/forms/open_form.h"

#include "platform/gui/forms/painting.h"

namespace vantry {
namespace {

std::vector<const FormRecord*>& registry() {
    // Never destroyed: forms that stay for the whole run close as the process ends.
    static auto* const forms = new std::vector<const FormRecord*>;
    return *forms;
}

} // namespace

OpenForm::OpenForm(FormRecord& shown, Point position, Level level) : form(shown) {
    const Point middle = screenRect().center() - makeRect({}, form.size).center();
    const Point corner{position.x == centered.x ? middle.x : position.x,
                       position.y == centered.y ? middle.y : position.y};
    form.layer = std::make_unique<Layer>(level, makeRect(corner, form.size),
                                         [&shown](Surface& surface) { paintForm(shown, surface); });
    registry().push_back(&form);
}

OpenForm::~OpenForm() {
    std::erase(registry(), &form);
    form.layer.reset();
}

const std::vector<const FormRecord*>& openForms() {
    return registry();
}

} // namespace vantry
