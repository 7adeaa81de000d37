// The help viewer over KELUNOR.HLP: a window that shows one topic at a time by
// its context number, with links between topics, Back and Forward, and a
// search window that lists the topics whose title or keywords begin with a
// typed word. It is the program's HelpService (engine/help.h).
//
// F1: every window, dialog and menu action that has a help topic carries its
// context number in the dynamic property "helpContext" (SetHelpContext).
// InstallContextHelp puts a filter on the application that answers F1 with
// the topic of the highlighted menu item, or else of the active window.
//
// The file is read when help is first asked for. A missing or unreadable file
// shows a page that says so; a damaged one shows the topics it could read.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "engine/help.h"
#include "platform/help_file.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QUrl;

namespace kelunor {

// The dynamic property that holds a window's or a menu action's topic.
inline constexpr char HelpContextProperty[] = "helpContext";
// The topic opened when F1 finds no context number.
inline constexpr int ContentsTopic = 1;
// The topic about the help window itself.
inline constexpr int UsingHelpTopic = 2;

void SetHelpContext(QObject* windowOrAction, int context);

class HelpSearchDialog;

class HelpViewer : public QWidget, public HelpService {
    Q_OBJECT
public:
    explicit HelpViewer(QString path, QWidget* parent = nullptr);
    ~HelpViewer() override;

    // Shows the window at that topic, in front; a number the file lacks
    // shows a page that says so.
    void ShowTopic(int topic) override;
    // Opens the search window with an empty word.
    void ShowSearch() override;

    // Reads the file again at the next request.
    void Reload();
    // After the first request: whether the file could be read, and why not.
    bool Available();
    QString LoadError();
    const HelpDocument& Document();

    // The context number shown, or -1 for a page that is not a topic of the
    // file (file missing, no such topic, the made-up contents).
    int CurrentTopic() const { return current_; }
    bool Back();
    bool Forward();
    QTextBrowser* Browser() const { return browser_; }
    HelpSearchDialog* SearchDialog() const { return search_; }

private:
    void EnsureLoaded();
    void Display(int topic);
    void Visit(int topic);  // Display and record in the history
    void FollowLink(const QUrl& url);
    void UpdateButtons();
    void Present(QWidget* w);

    QString path_;
    bool loaded_ = false;
    HelpFileResult file_;
    int current_ = -1;
    std::vector<int> history_;  // requested topics, current at position_
    size_t position_ = 0;

    QTextBrowser* browser_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
    QPointer<HelpSearchDialog> search_;
};

// The program's help service: the viewer window is built when help is first
// asked for, so that a start that never opens help builds none of it.
// `onBuilt` finishes the new window (its accessible names, say).
class HelpOnDemand final : public HelpService {
public:
    HelpOnDemand(QString path, std::function<void(HelpViewer*)> onBuilt = {});
    ~HelpOnDemand() override;

    void ShowTopic(int topic) override;
    void ShowSearch() override;
    // The viewer, built now if it is not yet.
    HelpViewer& Viewer();
    bool Built() const { return viewer_ != nullptr; }

private:
    QString path_;
    std::function<void(HelpViewer*)> onBuilt_;
    std::unique_ptr<HelpViewer> viewer_;
};

class HelpSearchDialog : public QDialog {
    Q_OBJECT
public:
    HelpSearchDialog(const HelpDocument& document, QWidget* parent);

    // Starts again with an empty word.
    void Reset();
    void SetWord(const QString& word);
    QString Word() const;
    // The titles listed, in their order.
    QStringList Listed() const;
    // Chooses the listed topic at that row, as Show does.
    void Choose(int row);

    QLineEdit* WordField() const { return word_; }
    QListWidget* List() const { return list_; }

signals:
    void TopicChosen(int context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ChooseCurrent();

    const HelpDocument& document_;
    QLineEdit* word_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* show_ = nullptr;
};

// Answers F1 anywhere in the application; see the top of this file.
class ContextHelp : public QObject {
    Q_OBJECT
public:
    explicit ContextHelp(HelpService& service, QObject* parent = nullptr);
    // The topic F1 opens now: the highlighted item of an open menu when it
    // has a context number, else the nearest context number from the focus
    // widget up to its window, else ContentsTopic.
    static int CurrentContext();
    // The same, starting from the widget that received the key.
    static int ContextFor(QWidget* start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpService& service_;
};

// Installs a ContextHelp on the application (owned by it) and returns it.
ContextHelp* InstallContextHelp(HelpService& service);

}  // namespace kelunor
