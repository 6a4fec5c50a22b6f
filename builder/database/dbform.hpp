// The simple form the database form wizard makes beside its class: a
// default view of the class in the geometry the wizard's last page chose,
// joined to the class's views and opened for editing.
#pragma once

class KelClassEl;
class KelDBFormWizard;
class KelViewConnection;

// The view made and opened; null when none could be generated.
KelViewConnection* kelAddSimpleForm(KelDBFormWizard& wizard, KelClassEl& cls);
