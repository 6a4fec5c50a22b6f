// Dialogs and menus of projects written before 2.9 were named without the
// kind's prefix that names carry since; after such a project has opened,
// its dialogs and menus get their prefixed names, and the view connections
// that name them lose the prefixes they kept in their own settings.
#include "project/project.hpp"

#include "classes/classel.hpp"
#include "connections/conectel.hpp"
#include "connections/dialogel.hpp"
#include "connections/viewconn.hpp"
#include "project/projdata.hpp"

#include <cstring>
#include <vector>

void KelProject::processDialogNameChange(KelClassEl* cls, KelConnectionEl* connection, const KelString& prefix)
{
    if (!cls || !connection)
        return;
    const char* name = connection->elementName().str();
    const char* head = prefix;
    if (!name || !head || std::strstr(name, head))
        return;
    KelString candidate = prefix + name;
    if (cls->getConnection(KelAtom(candidate)))
        candidate = KelString(getDefaultName(candidate).str());
    const char* whole = candidate;
    KelData rest { KelString(whole + std::strlen(head)) };
    connection->nameChanged(rest);
}

struct KelProjectDialogNames {
    static void update(KelProject& project)
    {
        KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
        if (!types)
            return;
        const KelString mfc("MFC ");
        const KelString java("Java ");
        // Held while names change: a rename may reorder the lists it
        // walks.
        std::vector<KelRef<KelViewConnection>> views;
        std::vector<KelRef<KelClassEl>> classes;
        for (long i = 0; i < types->length(); ++i) {
            if (auto* cls = dynamic_cast<KelClassEl*>((*types)[i]))
                classes.emplace_back(cls);
        }
        for (const KelRef<KelClassEl>& cls : classes) {
            std::vector<KelRef<KelConnectionEl>> connections;
            for (long i = 0; i < cls->fConnections.length(); ++i) {
                if (auto* connection = dynamic_cast<KelConnectionEl*>(cls->fConnections[i]))
                    connections.emplace_back(connection);
            }
            for (const KelRef<KelConnectionEl>& connection : connections) {
                KelConnectionEl* element = connection;
                if (dynamic_cast<KelJavaDialogEl*>(element))
                    project.processDialogNameChange(cls, element, java);
                else if (dynamic_cast<KelDialogEl*>(element) || dynamic_cast<KelMenuEl*>(element))
                    project.processDialogNameChange(cls, element, mfc);
                if (auto* view = dynamic_cast<KelViewConnection*>(element))
                    views.emplace_back(view);
            }
        }
        for (const KelRef<KelViewConnection>& view : views)
            view->updatePrefixProperties();
    }
};

namespace {

[[maybe_unused]] const bool gDialogNamesHook = (KelProject::fDialogNamesFunc = &KelProjectDialogNames::update, true);

} // namespace
