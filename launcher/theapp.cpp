// The program's one application object, and its binding to the builder
// library: the reference below makes the system loader load the library
// with the program, so its framework class is registered before start-up
// creates it by name.
#include "launcher.hpp"

#include <bldlink.hpp>

namespace {

[[gnu::used]] int* const kBuilderBinding = &_kelForceTWBUILDER;

} // namespace

KelLauncherApp theApp;
