// The calculator window's menus and the companion windows they open.
#include <QAction>
#include <QMenuBar>

#include "engine/help.h"
#include "windows/defn.h"
#include "windows/dim_conv.h"
#include "windows/frmedit.h"
#include "windows/frmoutdi.h"
#include "windows/temperat.h"
#include "windows/uniabout.h"

namespace kelunor {

void DimConv::buildMenus() {
    QMenuBar* bar = menuBar();
    ui.mnuExit = bar->addMenu("&Exit");
    ui.mnuExit->setObjectName("mnuExit");
    ui.mnuReallyExit = ui.mnuExit->addAction("Yes, Really E&xit");
    ui.mnuReallyExit->setObjectName("mnuReallyExit");
    connect(ui.mnuReallyExit, &QAction::triggered, this, [this] { endProgram(0); });

    ui.mnuOptions = bar->addMenu("&Options");
    ui.mnuOptions->setObjectName("mnuOptions");
    struct Item {
        QAction** action;
        const char* name;
        const char* caption;
        int help;
        void (DimConv::*slot)();
    };
    const Item options[] = {
        {&ui.mnuShow, "mnuShow", "&List Defined Terms ...", 11, &DimConv::showDefinitions},
        {&ui.mnuDefine, "mnuDefine", "&Edit Definitions ...", 12, &DimConv::editDefinitions},
        {&ui.mnuNumeric, "mnuNumeric", "&Numeric Output Format ...", 13, &DimConv::showNumericFormat},
        {&ui.mnuTemp, "mnuTemp", "&Temperature Converter...", 14, &DimConv::showTemperature}};
    for (const Item& it : options) {
        QAction* a = ui.mnuOptions->addAction(it.caption);
        a->setObjectName(it.name);
        a->setProperty("helpContext", it.help);
        connect(a, &QAction::triggered, this, it.slot);
        *it.action = a;
    }

    ui.mnuHelp = bar->addMenu("&Help");
    ui.mnuHelp->setObjectName("mnuHelp");
    ui.mnuIns = ui.mnuHelp->addAction("&Contents ...");
    ui.mnuIns->setObjectName("mnuIns");
    connect(ui.mnuIns, &QAction::triggered, this, [] { ShowHelpTopic(1); });
    ui.mnuSearch = ui.mnuHelp->addAction("&Search...");
    ui.mnuSearch->setObjectName("mnuSearch");
    connect(ui.mnuSearch, &QAction::triggered, this, [] { ShowHelpSearch(); });
    ui.mnuAbout = ui.mnuHelp->addAction("&About ...");
    ui.mnuAbout->setObjectName("mnuAbout");
    connect(ui.mnuAbout, &QAction::triggered, this, &DimConv::showAbout);
}

void DimConv::showDefinitions() {
    if (!defn_) defn_ = new Defn(ui.txtX, ui.txtY);
    defn_->show();
    defn_->raise();
    defn_->activateWindow();
}

void DimConv::editDefinitions() {
    EditDefinitionsHooks hooks;
    hooks.calculator = this;
    hooks.closeBrowser = [this] { delete defn_.data(); };
    hooks.resetCalculator = [this] { afterReload(); };
    hooks.endProgram = [this] { endProgram(0); };
    EditDefinitions(hooks);
}

void DimConv::showNumericFormat() {
    FrmOutDigits dialog(this);
    dialog.exec();
}

void DimConv::showTemperature() {
    if (!temperature_) temperature_ = new Temperature;
    temperature_->show();
    temperature_->raise();
    temperature_->activateWindow();
}

void DimConv::showAbout() {
    FrmAboutUnits about(this);
    about.exec();
}

}  // namespace kelunor
