// SPDX-License-Identifier: MIT
#include "gui/tform1.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QUrl>
#include <exception>
#include <string>

#include "core/window/form_controls.h"
#include "gui/accessibility.h"
#include "gui/codepage.h"
#include "gui/dir_list.h"
#include "gui/focus_ring.h"
#include "gui/lines_view.h"
#include "gui/pictures.h"
#include "gui/splitter_bar.h"
#include "gui/status_line.h"

namespace tarnix::gui {
namespace {

// The classic frame of a sizable window, assumed until the real one is known.
constexpr int kClassicFrameWidth = 8;
constexpr int kClassicFrameHeight = 27;

// Changes one role in a copy of the widget's palette, so the other roles keep their colours.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A group box drawn as an etched frame whose top line runs through the
// middle of its caption.
class EtchedGroupBox final : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr int kCaptionLeft = 8;
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // The top edge lies half a text height down: with a font 14 pixels high the frame starts at y
    // = 7, level with the middle of the caption.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    if (title().isEmpty()) return;
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    // The frame is already drawn, so this fill wipes out the piece of its top line behind the
    // caption; without it the line would run through the letters.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
  }
};

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Asks about the family that Qt really matched, which can differ from the one the font names.
bool showsCyrillic(const QFont& font) {
  return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic);
}

// The local files among dropped URLs, as the core names them.
std::vector<std::string> droppedNames(const QMimeData* data) {
  std::vector<std::string> names;
  if (data == nullptr) return names;
  // URLs that are not local files, such as web links, are skipped, so the result may be empty.
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) names.push_back(toNativePath(url.toLocalFile()));
  }
  return names;
}

}  // namespace

QFont formFont() {
  QFont font = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                   ? QFont(QStringLiteral("MS Sans Serif"))
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

QFont listFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("Courier New Cyr"))) {
    font = QFont(QStringLiteral("Courier New Cyr"));
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The lists hold text in code page 1251, so a fixed font without Cyrillic letters will not do.
    if (!showsCyrillic(font)) font = QFont(QStringLiteral("DejaVu Sans Mono"));
  }
  // The hints guide Qt to another typewriter font if the named family turns out not to be
  // installed, which is not tested for the last fallback.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(8);
  return font;
}

// Builds the window from the core's table of controls. behaviour_ is handed chooser_, notifier_
// and events_, so these must stay declared before it in the class: members are made in the order
// of their declaration and destroyed in reverse. The loop over the table then makes each widget
// inside its parent and sets the pointers, such as leftView_ and folderList_, that the code after
// it uses.
TForm1::TForm1(FormServices services, QWidget* parent)
    : QWidget(parent),
      dialogs_(services.dialogs),
      chooser_(services.dialogs),
      notifier_(services.dialogs),
      behaviour_(WorkbenchServices{services.fs, chooser_, notifier_, events_, services.clock,
                                   services.random},
                 *this, services.language),
      // Qt's pixels are those of 96 dots per inch.
      arrangement_(96, QFontMetrics(formFont()).height()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(fromUtf8(Say(TextId::Form1Caption, behaviour_.language())));
  setFont(formFont());
  setColour(this, QPalette::Window, palette().color(QPalette::Button));
  setAcceptDrops(true);
  // The window takes index 0, so that a control can name it as its parent and the first control of
  // the table gets index 1.
  controls_.push_back(this);
  installAccessibility();
  for (const FormControl& item : Form1Controls) {
    const ControlDress dress = DressOf(item, behaviour_.language());
    // A container must come before its contents in the table, since controls_ holds only the
    // widgets made so far.
    QWidget* widget = makeControl(item, dress, controls_[*FormIndexOf(item.parent)]);
    widget->setObjectName(fromUtf8(item.name));
    widget->setAccessibleName(fromUtf8(dress.accessibleName));
    widget->setAccessibleDescription(fromUtf8(dress.accessibleDescription));
    controls_.push_back(widget);
    // A button's keys press it wherever the focus is in the window.
    if (dress.shortcut.empty()) continue;
    // Only a button may have a shortcut in the table: the cast to QPushButton below is not
    // checked.
    auto* keys = new QShortcut(QKeySequence(fromUtf8(dress.shortcut)), this);
    connect(keys, &QShortcut::activated, static_cast<QPushButton*>(widget), &QPushButton::click);
  }
  leftView_->setMarks(&behaviour_.workbench().LeftKinds());
  // The table's minimum is that of the whole window, while Qt's leaves out the frame, so the
  // assumed frame is taken off.
  setMinimumSize(Form1MinWidth96 - kClassicFrameWidth, Form1MinHeight96 - kClassicFrameHeight);
  connect(folderList_, &DirList::folderEntered, this,
          [this](const QByteArray& path) { behaviour_.EnterFolder(path.toStdString()); });
  connect(folderList_, &DirList::highlightChanged, this,
          [this](bool highlighted) { behaviour_.HighlightFolder(highlighted); });
}

TForm1::~TForm1() = default;

// Moves every control to its box, after a resize of the window or a splitter drag that changed the
// arrangement. Box i belongs to controls_[i + 1], because controls_ starts with the window itself.
void TForm1::arrange() {
  const std::vector<Box>& boxes = arrangement_.Arrange(width(), height());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = boxes[i];
    // The right and bottom edges lie outside the box: one from 10 to 110 is 100 pixels wide.
    controls_[i + 1]->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// Makes the widget for one entry of the table. The folder list, the two line views, the status
// line and the info line are also kept in members, through which the FormView calls reach them
// later.
QWidget* TForm1::makeControl(const FormControl& item, const ControlDress& dress,
                             QWidget* container) {
  switch (item.kind) {
    case ControlKind::GroupBox:
      return new EtchedGroupBox(fromUtf8(dress.caption), container);
    case ControlKind::LoweredPanel:
    case ControlKind::RaisedPanel: {
      const bool lowered = item.kind == ControlKind::LoweredPanel;
      auto* panel = new QFrame(container);
      panel->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
      panel->setLineWidth(lowered ? 2 : 1);
      return panel;
    }
    case ControlKind::Splitter: {
      // A bar docked left or right changes a width and so stands upright; any other lies flat.
      const bool upright = item.dock == Dock::Left || item.dock == Dock::Right;
      auto* bar = new SplitterBar(upright ? Qt::Vertical : Qt::Horizontal, container);
      // The press callback keeps only this view, so the characters of the name must outlive the
      // bar.
      const std::string_view name = item.name;
      bar->pressed = [this, name] { arrangement_.Press(name); };
      bar->dragged = [this](int moved) {
        // Drag gets the whole distance since the press, not the step since the last move; the
        // controls are laid out again only when it returns true.
        if (arrangement_.Drag(moved)) arrange();
      };
      bar->setAutoFillBackground(true);
      setColour(bar, QPalette::Window, SplitterColour);
      return bar;
    }
    case ControlKind::FolderList:
      folderList_ = new DirList(container);
      setColour(folderList_, QPalette::Base, ListsColour);
      return folderList_;
    case ControlKind::Button:
      return makeButton(item, dress, container);
    case ControlKind::Lines: {
      auto* memo = new LinesView(container, behaviour_.language());
      memo->setFont(listFont());
      setColour(memo, QPalette::Base, ListsColour);
      setColour(memo, QPalette::Text, ListsTextColour);
      const bool left = item.name == "Memo1";
      // The view reads the list where it lies and keeps just a pointer, so the workbench has to
      // outlive its use. Any Lines entry not named Memo1 shows the orders.
      memo->setLines(left ? &behaviour_.workbench().LeftList()
                          : &behaviour_.workbench().OrdersList());
      (left ? leftView_ : ordersView_) = memo;
      return memo;
    }
    case ControlKind::StatusLine:
      statusLabel_ = new StatusLine(container);
      return statusLabel_;
    case ControlKind::InfoLabel:
      return makeInfoLine(container);
  }
  // A kind the switch does not handle still gets a widget, which keeps controls_ in step with the
  // table.
  return new QWidget(container);
}

QWidget* TForm1::makeButton(const FormControl& item, const ControlDress& dress,
                            QWidget* container) {
  auto* button =
      new RingedButton(picture(fromUtf8(item.picture)), fromUtf8(dress.caption), container);
  button->setToolTip(fromUtf8(dress.tooltip));
  button->setIconSize(QSize(16, 16));
  // Copied, so that the click handler holds no reference to the table entry.
  const FormCommand command = item.command;
  connect(button, &QPushButton::clicked, this, [this, command] { behaviour_.Press(command); });
  // The filter reports the pointer entering and leaving the button and lets Enter press it.
  button->installEventFilter(this);
  return button;
}

QWidget* TForm1::makeInfoLine(QWidget* container) {
  infoLabel_ = new InfoLine(container);
  infoLabel_->setTextFormat(Qt::PlainText);
  infoLabel_->setAutoFillBackground(true);
  QFont infoFont = formFont();
  // A size in pixels replaces the 8 points that came with the form's font.
  infoFont.setPixelSize(13);
  infoFont.setBold(true);
  infoLabel_->setFont(infoFont);
  setColour(infoLabel_, QPalette::Window, InfoColour);
  setColour(infoLabel_, QPalette::WindowText, InfoTextColour);
  return infoLabel_;
}

bool TForm1::start(const QByteArray& executablePath) {
  // Before any report was read, the open dialog starts in the user's home.
  return behaviour_.Start(executablePath.toStdString(), toNativePath(QDir::homePath()));
}

void TForm1::showCentred() {
  // Until the window is shown its frame is unknown: the classic frame of a
  // sizable window is assumed, and the size is corrected once it is known.
  const auto centre = [this] {
    const QScreen* at = screen();
    // Without a screen there is nothing to centre on, and the window stays where it is.
    if (at == nullptr) return;
    QRect outer = frameGeometry();
    outer.moveCenter(at->availableGeometry().center());
    move(outer.topLeft());
  };
  resize(Form1Width96 - kClassicFrameWidth, Form1Height96 - kClassicFrameHeight);
  centre();
  show();
  // An outer size of 408 by 327 around an inside of 400 by 300 gives a frame of 8 by 27. Where no
  // frame is reported the difference is null, and the first size and place stand.
  const QSize frame = frameGeometry().size() - geometry().size();
  if (!frame.isNull()) {
    resize(Form1Width96 - frame.width(), Form1Height96 - frame.height());
    centre();
  }
  // The focus starts on the first control of the tab order.
  folderList_->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowLists() {
  leftView_->refresh();
  ordersView_->refresh();
}

void TForm1::ShowInfoLine(const Text& info) {
  // Read before the label changes, because the announcement below needs the old text as well as
  // the new.
  const QString before = infoLabel_->text();
  infoLabel_->setText(fromCp1251(info));
  announceTextChanged(*infoLabel_, before);
}

void TForm1::ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) {
  folderList_->setRows(rows, highlighted);
}

void TForm1::ShowError(const std::string& text) {
  // It must be a named object: a temporary would be gone before the dialog opens, while this one
  // lasts until the dialog has closed.
  const FocusKeeper focus;
  dialogs_.showError(fromNativePath(text));
}

void TForm1::SelectAllOrders() { ordersView_->selectAll(); }

void TForm1::PutOnClipboard(const Text& orders) {
  QGuiApplication::clipboard()->setText(fromCp1251(orders));
}

void TForm1::ShowStatus(const std::string& text, const std::string& tooltip) {
  const QString before = statusLabel_->text();
  statusLabel_->setText(QString::fromStdString(text));
  statusLabel_->setToolTip(QString::fromStdString(tooltip));
  announceTextChanged(*statusLabel_, before);
}

// Sees the events of the buttons before they do, as makeButton installs it on each. Hover gets the
// button's object name, which is its name in the table, or an empty one when the pointer leaves.
// Everything but Enter goes on to the button as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
      behaviour_.Hover(button->objectName().toStdString());
      break;
    case QEvent::Leave:
      behaviour_.Hover({});
      break;
    case QEvent::KeyPress: {
      // Enter presses the focused button, as Space does.
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        button->click();
        // True stops the key here, so the button does not get it as well.
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// The behaviour's own way to close the window. close() calls closeEvent, where closing_ lets the
// event through without asking the behaviour again.
void TForm1::Close() {
  closing_ = true;
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // A close the behaviour asked for goes through; the user's own is asked
  // of the behaviour, which may keep the window until an import has ended.
  if (closing_ || behaviour_.Close()) {
    // Reset, so that if the window is shown again the user's next close is put to the behaviour.
    closing_ = false;
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    // Queued, so the call runs from the event loop after this event has been handled. With the
    // window as its context, the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { behaviour_.Activated(); }, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only if its names yield a file; Qt sends no drop for a drag refused here.
  if (behaviour_.DroppedFile(droppedNames(event->mimeData()))) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  // Nothing is kept from the drag's entry, so the names are read and judged afresh.
  const std::optional<std::string> file = behaviour_.DroppedFile(droppedNames(event->mimeData()));
  if (!file) return;
  event->acceptProposedAction();
  behaviour_.DropFile(*file);
}

}  // namespace tarnix::gui
