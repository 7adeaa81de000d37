#include "platform/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/colours.h"

namespace kelunor {
namespace {

constexpr char WindowTitle[] = "Kelunor Help";

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Titles go into Markdown as text, not as markup.
QString EscapedMarkdown(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (QStringLiteral("\\`*_{}[]()#+-.!|<>").contains(c)) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Tables as Markdown gives them are cramped: pad the cells, draw thin
// collapsed borders and shade the header row. The greys are the page's own
// background a little towards its text: light greys on white, dark on black.
void StyleTables(QTextDocument* doc, const QPalette& page) {
    auto grey = [&page](int shade) {
        return Blend(page.color(QPalette::Base), page.color(QPalette::Text), (255 - shade) / 255.0);
    };
    doc->setDocumentMargin(12);
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        QTextTableFormat format = table->format();
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderCollapse(true);
        format.setBorderBrush(grey(200));
        table->setFormat(format);
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                f.setBottomBorder(1);
                f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                f.setBottomBorderBrush(grey(215));
                if (row == 0) f.setBackground(grey(236));
                cell.setFormat(f);
            }
    }
}

int ContextOf(const QObject* o) {
    if (!o) return -1;
    bool ok = false;
    const int n = o->property(HelpContextProperty).toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

}  // namespace

void SetHelpContext(QObject* windowOrAction, int context) {
    windowOrAction->setProperty(HelpContextProperty, context);
}

// ---------------------------------------------------------------- the viewer

HelpViewer::HelpViewer(QString path, QWidget* parent) : QWidget(parent, Qt::Window), path_(std::move(path)) {
    setObjectName("helpViewer");
    setWindowTitle(QString::fromLatin1(WindowTitle));
    SetHelpContext(this, UsingHelpTopic);

    contents_ = new QPushButton(tr("&Contents"), this);
    searchButton_ = new QPushButton(tr("&Search..."), this);
    back_ = new QPushButton(tr("&Back"), this);
    forward_ = new QPushButton(tr("&Forward"), this);
    for (QPushButton* b : {contents_, searchButton_, back_, forward_}) b->setAutoDefault(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtTopic");
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(searchButton_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { ShowTopic(ContentsTopic); });
    connect(searchButton_, &QPushButton::clicked, this, [this] { ShowSearch(); });
    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(forward_, &QPushButton::clicked, this, [this] { Forward(); });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    // Closed from the keyboard as the companion windows are.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    resize(700, 620);
    UpdateButtons();
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::Reload() {
    loaded_ = false;
    if (search_) search_->deleteLater();
    search_ = nullptr;
}

void HelpViewer::EnsureLoaded() {
    if (loaded_) return;
    file_ = LoadHelpFile(path_.toStdString());
    loaded_ = true;
}

bool HelpViewer::Available() {
    EnsureLoaded();
    return file_.read;
}

QString HelpViewer::LoadError() {
    EnsureLoaded();
    return FromUtf8(file_.error);
}

const HelpDocument& HelpViewer::Document() {
    EnsureLoaded();
    return file_.document;
}

void HelpViewer::ShowTopic(int topic) {
    EnsureLoaded();
    Visit(topic);
    Present(this);
}

void HelpViewer::ShowSearch() {
    EnsureLoaded();
    if (!search_) {
        search_ = new HelpSearchDialog(file_.document, this);
        connect(search_, &HelpSearchDialog::TopicChosen, this, [this](int context) {
            search_->hide();
            ShowTopic(context);
        });
    }
    search_->Reset();
    Present(search_);
}

// Over a modal dialog (F1 in the output format dialog, say) a plain window
// would be blocked; the help then becomes modal itself until it is closed.
void HelpViewer::Present(QWidget* w) {
    QWidget* modal = QApplication::activeModalWidget();
    const bool overModal = modal && modal != w && modal != this && !w->isAncestorOf(modal);
    const Qt::WindowModality wanted = overModal ? Qt::ApplicationModal : Qt::NonModal;
    if (w->windowModality() != wanted) {
        w->hide();
        w->setWindowModality(wanted);
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void HelpViewer::Visit(int topic) {
    if (history_.empty() || history_[position_] != topic) {
        if (!history_.empty()) history_.resize(position_ + 1);
        history_.push_back(topic);
        position_ = history_.size() - 1;
    }
    Display(topic);
}

bool HelpViewer::Back() {
    if (history_.empty() || position_ == 0) return false;
    Display(history_[--position_]);
    return true;
}

bool HelpViewer::Forward() {
    if (position_ + 1 >= history_.size()) return false;
    Display(history_[++position_]);
    return true;
}

void HelpViewer::UpdateButtons() {
    back_->setEnabled(!history_.empty() && position_ > 0);
    forward_->setEnabled(position_ + 1 < history_.size());
    searchButton_->setEnabled(true);
}

void HelpViewer::Display(int topic) {
    QString markdown;
    QString title;
    current_ = -1;
    const HelpDocument& doc = file_.document;
    if (!file_.read) {
        title = tr("Help is not available");
        markdown = QStringLiteral("# %1\n\n%2\n\n%3\n")
                       .arg(EscapedMarkdown(title),
                            EscapedMarkdown(tr("The help file %1 could not be read: %2.")
                                                .arg(QDir::toNativeSeparators(path_), FromUtf8(file_.error))),
                            EscapedMarkdown(tr("Kelunor works without it; only its help is missing.")));
    } else if (const HelpTopic* t = doc.Find(topic)) {
        current_ = topic;
        title = FromUtf8(t->title);
        markdown = FromUtf8(t->body);
        if (!markdown.startsWith(QLatin1Char('#')))
            markdown = "# " + EscapedMarkdown(title) + "\n\n" + markdown;
    } else if (topic == ContentsTopic) {
        // The file has no contents topic: list what it has.
        title = tr("Contents");
        markdown = "# " + title + "\n\n";
        for (const HelpTopic* t : doc.Search(""))
            markdown +=
                QStringLiteral("- [%1](topic:%2)\n").arg(EscapedMarkdown(FromUtf8(t->title))).arg(t->context);
        if (doc.Empty()) markdown += EscapedMarkdown(tr("The help file holds no topics.")) + "\n";
    } else {
        title = tr("No such topic");
        markdown = QStringLiteral("# %1\n\n%2\n\n[%3](topic:%4)\n")
                       .arg(EscapedMarkdown(title),
                            EscapedMarkdown(tr("The help file has no topic number %1.").arg(topic)),
                            EscapedMarkdown(tr("Contents")))
                       .arg(ContentsTopic);
    }
    browser_->setMarkdown(markdown);
    StyleTables(browser_->document(), browser_->palette());
    setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromLatin1(WindowTitle), title));
    UpdateButtons();
}

void HelpViewer::FollowLink(const QUrl& url) {
    const int topic = HelpLinkTarget(url.toString().toStdString());
    // Links to anything but a topic are not followed: the help never starts
    // other programs.
    if (topic >= 0) ShowTopic(topic);
}

HelpOnDemand::HelpOnDemand(QString path, std::function<void(HelpViewer*)> onBuilt)
    : path_(std::move(path)), onBuilt_(std::move(onBuilt)) {}

HelpOnDemand::~HelpOnDemand() = default;

HelpViewer& HelpOnDemand::Viewer() {
    if (!viewer_) {
        viewer_ = std::make_unique<HelpViewer>(path_);
        if (onBuilt_) onBuilt_(viewer_.get());
    }
    return *viewer_;
}

void HelpOnDemand::ShowTopic(int topic) { Viewer().ShowTopic(topic); }

void HelpOnDemand::ShowSearch() { Viewer().ShowSearch(); }

// ---------------------------------------------------------- the search window

HelpSearchDialog::HelpSearchDialog(const HelpDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(tr("Kelunor Help - Search"));
    SetHelpContext(this, UsingHelpTopic);

    auto* prompt = new QLabel(tr("&Type a word:"), this);
    word_ = new QLineEdit(this);
    prompt->setBuddy(word_);
    auto* listLabel = new QLabel(tr("T&opics:"), this);
    list_ = new QListWidget(this);
    listLabel->setBuddy(list_);
    // A list takes no name from its caption.
    list_->setAccessibleName(tr("Topics"));
    show_ = new QPushButton(tr("&Show"), this);
    auto* close = new QPushButton(tr("Close"), this);
    show_->setDefault(true);
    close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(show_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(word_);
    layout->addWidget(listLabel);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(word_, &QLineEdit::textChanged, this, [this] { Fill(); });
    connect(list_, &QListWidget::itemActivated, this, [this] { ChooseCurrent(); });
    connect(show_, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    word_->installEventFilter(this);

    resize(420, 460);
    Fill();
}

void HelpSearchDialog::Reset() {
    word_->clear();
    Fill();
    word_->setFocus();
}

void HelpSearchDialog::SetWord(const QString& word) { word_->setText(word); }

QString HelpSearchDialog::Word() const { return word_->text(); }

QStringList HelpSearchDialog::Listed() const {
    QStringList titles;
    for (int i = 0; i < list_->count(); ++i) titles << list_->item(i)->text();
    return titles;
}

void HelpSearchDialog::Fill() {
    list_->clear();
    for (const HelpTopic* t : document_.Search(word_->text().toStdString())) {
        auto* item = new QListWidgetItem(FromUtf8(t->title), list_);
        item->setData(Qt::UserRole, t->context);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    show_->setEnabled(list_->count() > 0);
}

void HelpSearchDialog::Choose(int row) {
    if (row < 0 || row >= list_->count()) return;
    list_->setCurrentRow(row);
    ChooseCurrent();
}

void HelpSearchDialog::ChooseCurrent() {
    const QListWidgetItem* item = list_->currentItem();
    if (item) emit TopicChosen(item->data(Qt::UserRole).toInt());
}

// Up and Down in the word field move through the list, so that a topic can
// be chosen without leaving the keyboard's place.
bool HelpSearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == word_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QApplication::sendEvent(list_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------- F1 help

ContextHelp::ContextHelp(HelpService& service, QObject* parent) : QObject(parent), service_(service) {}

int ContextHelp::CurrentContext() { return ContextFor(QApplication::focusWidget()); }

int ContextHelp::ContextFor(QWidget* start) {
    QWidget* popup = QApplication::activePopupWidget();
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        const int n = ContextOf(menu->activeAction());
        if (n >= 0) return n;
    }
    // From an open menu, the window it belongs to.
    QWidget* w = start;
    if (!w || w->window() == popup) {
        w = popup;
        while (w && qobject_cast<QMenu*>(w)) w = w->parentWidget();
    }
    if (!w) w = QApplication::activeWindow();
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const int n = ContextOf(w);
        if (n >= 0) return n;
    }
    return ContentsTopic;
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_F1 || key->key() == Qt::Key_Help) && key->modifiers() == Qt::NoModifier) {
            if (key->isAutoRepeat()) return true;
            const int topic = ContextFor(qobject_cast<QWidget*>(watched));
            // A menu left open would keep the keyboard from the help window.
            for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
                QApplication::activePopupWidget()->close();
            service_.ShowTopic(topic);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

ContextHelp* InstallContextHelp(HelpService& service) {
    auto* filter = new ContextHelp(service, qApp);
    qApp->installEventFilter(filter);
    return filter;
}

}  // namespace kelunor
