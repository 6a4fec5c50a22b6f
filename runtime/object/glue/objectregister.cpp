// What the registration macros call that is no part of any one class: the
// report of an object that could not be made.
#include <objectregister.hpp>

#include <kelsystem.hpp>

namespace {

// The object library's "Error", the title of its error boxes.
constexpr unsigned int kErrorTitleMessage = 1016;

} // namespace

void kel::glue::reportFailedCreation(const KelString& reason)
{
    KelString title;
    title.loadKpjString(kErrorTitleMessage);
    kelMessageBox(0, kelStopIcon, kelOkButtons, kelTaskModal, reason, title, 1);
}
