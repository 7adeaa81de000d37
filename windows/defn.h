// The definitions browser: the types, the units of the chosen type, its
// default output unit and the prefixes, as the tables hold them when the
// window is created. Sets default output units, copies a unit into the
// calculator's X or Y field, and finds the lines of the definition files that
// define a unit. Modeless; Close hides it with its state, closing it by its
// frame destroys it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kelunor {

// The prefix list's form of a factor: "#E+00" for whole numbers, "#.#E+00"
// otherwise (1E+03, 1.E-03, 2.5E-02).
std::string PrefixFactorText(double factor);

// The report of Find Definition for the unit name: every line of the
// definitions file and then of the user file that, trimmed and lower-cased,
// begins with the name followed by a character that cannot continue a word.
std::string FindDefinitionReport(const std::string& name);

class Defn : public QWidget {
public:
    // The fields that Copy to X and Copy to Y paste into.
    Defn(QLineEdit* txtX, QLineEdit* txtY, QWidget* parent = nullptr);

    int16_t SelectedTypeIndex = 0;
    int16_t SelectedUnitIndex = 0;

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
