// KelBuilderDLL: one loaded extension library in the builder's list of them
// (a CArray<KelBuilderDLL, KelBuilderDLL&>, which the frame keeps). The list
// copies its elements as it grows, inserts and removes; a copy here moves
// the library, so that exactly one element owns each loaded library and
// frees it once. A copy also takes the library out of what it copies:
// elements of the list are reached by reference (ElementAt), never through
// GetAt or the const operator[], which answer copies.
#pragma once

#include <dll.hpp>

#include <utility>

class KelBuilderDLL : public KelDll {
public:
    // No path and no library, as the list makes new elements.
    KelBuilderDLL() = default;
    explicit KelBuilderDLL(const KelFilePath& path) : KelDll(path) { }
    KelBuilderDLL(KelBuilderDLL& other) : KelDll(std::move(other)) { }
    KelBuilderDLL(KelBuilderDLL&& other) : KelDll(std::move(other)) { }
    KelBuilderDLL& operator=(KelBuilderDLL& other)
    {
        KelDll::operator=(std::move(other));
        return *this;
    }
    KelBuilderDLL& operator=(KelBuilderDLL&& other)
    {
        KelDll::operator=(std::move(other));
        return *this;
    }
    ~KelBuilderDLL() override = default;

    using KelDll::close;
    using KelDll::module;
    using KelDll::open;
};
