#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tv::ui {

class CDocManager;
class CMainFrame;

// What the user chose on the very first start.
enum class FirstStartChoice {
    OpenSample,     // look around in the sample inventory
    NewInventory,   // start with the new, empty inventory
    GettingStarted, // read Getting started in the help (the new inventory stays open)
};

// Asks the user; the default shows the welcome dialog. Tests install their own answer and
// restore the dialog with nullptr.
using FirstStartChooser = std::function<FirstStartChoice(QWidget* parent)>;
void SetFirstStartChooser(FirstStartChooser chooser);

// The sample inventory that comes with the program, in the program directory.
QString SampleInventoryPath();

// The offer of the very first start, after the start-up inventory: an untitled copy of the sample
// inventory (which replaces the untouched new inventory), the new inventory, or the Getting
// started page.
void OfferFirstStart(CMainFrame& frame, CDocManager& documents);

} // namespace tv::ui
