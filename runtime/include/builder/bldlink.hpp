// The builder library's one data export. A program that refers to it is
// bound to the library at load time, so the builder's classes (its
// framework among them) are registered before the program's start-up asks
// for them by name.
#pragma once

extern "C" int _kelForceTWBUILDER;
