// Writes Shop's resource fork ("KEL_SHOP_RESOURCE_FORK"): the descriptions
// the builder's resource script would carry for its classes, their members
// in the order of the classes' compiled tables. It stands in for the
// builder's script, which the tests do not need; run at build time, its
// argument is the script's path.
#include "forkwriter.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: shopfork <script.rc>\n";
        return 2;
    }
    KelForkScript script { "KEL_SHOP_RESOURCE_FORK", false, {} };
    script.classes = {
        { "Colour",
          "KelEnumeration",
          {},
          {},
          {},
          { { "Red", 0, "Red colour" }, { "Green", 5, "Green colour" }, { "Blue", 6, "Blue colour" } },
          {},
          { 0, "Customer", true } },
        { "Customer",
          "KelObject",
          { { "count", "KelNum<int>", true }, { "name", "KelString" } },
          { { "total", { "KelNum<int>" }, { { "KelNum<int>", 0, "qty" } } }, { "reset", { "void" }, {} } },
          {},
          {},
          {},
          {},
          { { "Header File", "Customer" } } },
        { "Basket",
          "KelObject",
          { { "buyer", "KelRef<Customer>", false, true },
            { "colour", "KelEnumT<Colour>", false, true },
            { "items", "KelNum<int>", false, true } },
          {},
          {},
          {},
          {},
          {},
          { { "Header File", "Customer" } } },
    };
    if (!kelWriteForkScript(argv[1], script)) {
        std::cerr << "shopfork: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
