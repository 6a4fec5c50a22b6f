// The Java grid: the row-column group stored under the Java grid's names
// as the layout style of a grid whatever its rows and columns, without the
// keys of a desktop grid that a Java grid lacks.
#include <jgrid.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

const KelAtom kRunTimeClass("KelContainer");
// The Java side's number for rows and columns.
constexpr short kGridLayout = 2;

const KelAtom* const kRemovedKeys[] = {
    &kelJavaBackground,          &kelJavaBackgroundHeight,    &kelJavaBorder,              &kelJavaBorderHeight,
    &kelJavaCaptionIsVisible,    &kelJavaHandleOwnGeometry,   &kelJavaMargin,              &kelJavaRegistryName,
    &kelJavaResizeHorizontal,    &kelJavaResizeVertical,      &kelJavaSelectionIsVisible,  &kelJavaShowEmptyStyle,
    &kelJavaCaption,
};

} // namespace

KelJavaGrid::KelJavaGrid() : fJavaClassName(kRunTimeClass)
{
    setInteractorName(kelJavaJavaGrid);
}

KelJavaGrid::KelJavaGrid(const KelJavaGrid& other) : KelGrid(other), fJavaClassName(kelJavaKelGridContainer)
{
    setInteractorName(other.getInteractorName());
}

KelJavaGrid& KelJavaGrid::operator=(const KelJavaGrid& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelGrid::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaGrid::~KelJavaGrid()
{
    disconnect(true, true);
}

KelString KelJavaGrid::getPrettyName()
{
    return KelGrid::getPrettyName();
}

KelTable& KelJavaGrid::getProperties(bool full)
{
    KelTable& table = KelGrid::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kelJavaJavaGrid, fJavaClassName, kGridLayout);
    }
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaGrid::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelGrid::setProperties(local, parent, full);
    if (full)
        return;
    setInteractorName(kelJavaJavaGrid);
    fConfiguredName = getInteractorName();
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaGrid, KelGrid, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaGrid)
