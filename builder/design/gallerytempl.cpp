// Whether a project table read from a file is one of the gallery's
// templates rather than a project of the user's.
#include "design/gallery.hpp"

#include <table.hpp>

bool KelGalleryTool::isTableATemplateProject(KelTable* table)
{
    if (!table)
        return false;
    const long index = table->getIndexFromAtom(KelAtom("Project"));
    if (index == -1 || table->getType(index) != kelTableType)
        return false;
    auto* info = static_cast<KelTable*>(table->get(index));
    if (!info)
        return false;
    const long type = info->getIndexFromAtom(KelAtom("Type"));
    if (type == -1)
        return false;
    // Stored as an integer; one of another width says the same (the kinds
    // char to unsigned long are numbered in a row).
    const KelType kind = info->getType(type);
    return kind >= kelCharType && kind <= kelULongType && static_cast<long>(info->get(type)) != 0;
}
