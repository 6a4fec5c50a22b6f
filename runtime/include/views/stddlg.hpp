// The standard dialogs: the native editors of the object library's colour,
// font, file information and message objects. Asked for one of their
// standard dialog names, each runs the system's common dialog (or message
// box) at once, writes the choice back into the object, tells the
// request's callbacks and answers no dialog; any other name gets the
// object's own described dialog. The library installs them in the objects'
// slots as it loads.
#pragma once

class KelDialog;
class KelDialogArg;
class KelObject;

// "Standard Color Dialog": the colour and the shared custom colours.
KelDialog* kelEditColorObject(KelObject* object, KelDialogArg& request);
// "Standard Open File", "Standard Save As File", "Standard Directory
// Browser".
KelDialog* kelEditFileInfo(KelObject* object, KelDialogArg& request);
// "Standard Font Dialog".
KelDialog* kelEditFontInfo(KelObject* object, KelDialogArg& request);
// "Standard Message Box": the answer goes into the message's response.
KelDialog* kelEditMessage(KelObject* object, KelDialogArg& request);
