// The definitions browser: the types, the units of the chosen type, its
// default output unit and the prefixes, as the tables hold them when the
// window is created. Sets default output units, copies a unit into the
// calculator's X or Y field, and finds the lines of the definition files that
// define a unit. Modeless; Close hides it with its state, closing it by its
// frame destroys it. The texts and the search are in calc/definitions.h.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelunor {

class Defn : public QWidget {
public:
    // The fields that Copy to X and Copy to Y paste into.
    Defn(QLineEdit* txtX, QLineEdit* txtY, QWidget* parent = nullptr);

    // Table indexes of the chosen type and unit (0 before a choice).
    int16_t selectedTypeIndex = 0;
    int16_t selectedUnitIndex = 0;

    QLabel* Label1;
    QListWidget* lstKind;
    QLabel* Label2;
    QListWidget* lstUnit;
    QPushButton* butFindDefinition;
    QPushButton* butSetDetault;
    QPushButton* butOtherDefault;
    QPushButton* butPasteX;
    QPushButton* butPasteY;
    QLabel* lblDefault;
    QLabel* Label3;
    QComboBox* lstPrefs;
    QPushButton* butOK;

private:
    void buildControls();
    void fitFonts();
    void setKeyboardOrder();
    void fillLists();
    void connectEvents();
    void kindChosen();
    void unitChosen();
    void showDefaultLine();
    bool typeIsDimensionless() const;
    void setAsDefault();
    void otherDefault();
    void paste(QLineEdit* field, const char* which);
    void findDefinition();

    QPointer<QLineEdit> txtX_;
    QPointer<QLineEdit> txtY_;
};

}  // namespace kelunor
