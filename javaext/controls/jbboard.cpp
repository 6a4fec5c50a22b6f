// The Java group: the bulletin board stored under the Java group's names,
// without the keys of a desktop group that a Java group lacks, and never
// with an edge.
#include <jbboard.hpp>

#include "glue/javakeys.hpp"
#include "glue/javaregister.hpp"

#include <table.hpp>

namespace {

// The interactor name to fall back on when a table has none; unlike a fixed name, it gives way to
// a stored one in setProperties.
const KelAtom kPrettyName("Java Group");
const KelAtom kRunTimeClass("KelContainer");

// Taken out of full and stored tables alike. The two edge keys are here because the edges are held
// at false and have nothing to store.
const KelAtom* const kRemovedKeys[] = {
    &kelJavaArrowOverChildren,       &kelJavaBackground,              &kelJavaHandleOwnGeometry,
    &kelJavaOverlapSharedEdges,      &kelJavaRegistryName,            &kelJavaResizeHorizontal,
    &kelJavaResizeVertical,          &kelJavaSelectionIsVisible,      &kelJavaWindowEdge,
    &kelJavaClientEdge,              &kelJavaGridWidth,               &kelJavaGridHeight,
    &kelJavaClipRealWindowChildren,  &kelJavaBackgroundBitmap,        &kelJavaKelBitmapLayout,
    &kelJavaBackgroundBitmapLayout,  &kelJavaScrollingTimerInterval,
};

} // namespace

KelJavaBulletinBoard::KelJavaBulletinBoard() : fJavaClassName(kRunTimeClass)
{
    clientEdge = false;
    windowEdge = false;
}

// Takes the class name from the other group instead of starting again from kRunTimeClass.
KelJavaBulletinBoard::KelJavaBulletinBoard(const KelJavaBulletinBoard& other)
    : KelBulletinBoard(other), fJavaClassName(other.fJavaClassName)
{
}

KelJavaBulletinBoard& KelJavaBulletinBoard::operator=(const KelJavaBulletinBoard& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelBulletinBoard::operator=(other);
    fJavaClassName = other.fJavaClassName;
    return *this;
}

KelJavaBulletinBoard::~KelJavaBulletinBoard()
{
    disconnect(true, true);
}

// Answers with the desktop group's name, not with kPrettyName, which serves only as the interactor
// name.
KelString KelJavaBulletinBoard::getPrettyName()
{
    return KelBulletinBoard::getPrettyName();
}

KelTable& KelJavaBulletinBoard::getProperties(bool full)
{
    KelTable& table = KelBulletinBoard::getProperties(full);
    if (!full) {
        kelJavaStoreContainerNames(table, kPrettyName, fJavaClassName, static_cast<short>(layoutStyle));
    }
    // Comes last, so that a listed key is dropped whether the base or the call above wrote it.
    kelJavaRemoveKeys(table, kRemovedKeys);
    return table;
}

void KelJavaBulletinBoard::setProperties(KelTable& local, KelTable& parent, bool full)
{
    KelBulletinBoard::setProperties(local, parent, full);
    if (!full) {
        // A stored "Panel 1" is kept as the name; a table without the key gives "Java Group".
        setInteractorName(KelAtom(local.getOrDefault(kelJavaInteractorName, KelData(kPrettyName))));
        fConfiguredName = getInteractorName();
    }
    // Repeated after the base call, which may have read edges from the table. It stands outside
    // the test, so the edges are cleared for a full table too.
    clientEdge = false;
    windowEdge = false;
}

KEL_GLUE_WITHOUT_MEMBERS(KelJavaBulletinBoard, KelBulletinBoard, JAVABLD)
KEL_JAVA_FORCE_INSTANTIATE(KelJavaBulletinBoard)
