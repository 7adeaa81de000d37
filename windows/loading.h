// The loading window: the progress of loading the definitions (counts of
// prefixes, types and units per file, the fundamental units, the warning
// about a changed definitions file) and the Start button that leaves it for
// the calculator. It is the engine's loading view.
#pragma once

#include <QRegion>
#include <QWidget>
#include <array>

#include "engine/host.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kelunor {

class Loading final : public QWidget, public LoadingView {
    Q_OBJECT

public:
    explicit Loading(QWidget* parent = nullptr);
    ~Loading() override;

    // The window hidden while loading and shown by Start.
    void setCalculator(QWidget* calculator) { calculator_ = calculator; }

    // LoadingView
    void BeginLoad() override;
    void ClearFundamentals() override;
    void AddFundamental(const std::string& line) override;
    void SetStartEnabled(bool enabled) override;
    void SetCaption(const std::string& caption) override;
    void SetWarningVisible(bool visible) override;
    void ShowCounts(int np1, int np2, int np3, int nk1, int nk2, int nk3, int nu1, int nu2, int nu3) override;
    void SetBusy(bool busy) override;
    void EndLoad() override;

    // Start: shows the calculator and hides this window (it is kept for the
    // next load).
    void start();

    struct Controls {
        QPushButton* butStart = nullptr;
        QListWidget* lstFund = nullptr;
        QLabel* Label10 = nullptr;
        QLabel* lblWarning = nullptr;
        QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
        QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr;
        QLabel *lblNP1 = nullptr, *lblNP2 = nullptr, *lblNP3 = nullptr;
        QLabel *lblNK1 = nullptr, *lblNK2 = nullptr, *lblNK3 = nullptr;
        QLabel *lblNU1 = nullptr, *lblNU2 = nullptr, *lblNU3 = nullptr;
        QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    };
    const Controls& controls() const { return ui_; }

    static constexpr int HelpContext = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* makeLabel(const char* name, const QString& text, QRect geometry,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    void buildStartAndFundamentals();
    void buildCounts();
    void buildTitles();
    void applyColours();
    void fitFonts();
    void centreOnScreen();
    // Draws `part` of the window (all of it when empty, or at a load's first
    // drawing) and lets the window system show it before loading goes on.
    void redrawNow(const QRegion& part = QRegion());
    void fitListFont();

    Controls ui_;
    QWidget* calculator_ = nullptr;
    int busyDepth_ = 0;
    QFont listFont_;
    bool wholeWindowDue_ = false;  // from the start of a load to its first drawing
    double warningPoints_ = 0;     // the warning's largest size, until it is fitted
};

}  // namespace kelunor
