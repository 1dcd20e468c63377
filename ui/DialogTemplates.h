#pragma once

// Registers the templates of the generic dialogs by resource name: "PopupCommonAlert",
// "PopupCommonConfirm", "PopupCommonHeaderAlert" and "PopupError". Each is a blue panel with its
// message in the middle and its buttons below, on a panel of its own. The busy indicator and the
// local ad views come with them.
void RegisterDialogTemplates();
