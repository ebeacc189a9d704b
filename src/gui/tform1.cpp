#include "gui/tform1.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <exception>

#include "gui/codepage.h"
#include "gui/dir_list.h"
#include "gui/dock_layout.h"
#include "gui/lines_view.h"
#include "gui/splitter_bar.h"

// Resources of a static library must be registered by name from the global
// namespace.
static void initTarnixResources() { Q_INIT_RESOURCE(tarnix); }

namespace tarnix::gui {
namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kAqua(0x00, 0xFF, 0xFF);

constexpr int kGroupBoxBorder = 2;

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A panel with a lowered inner and outer bevel, or with the plain raised
// bevel of a panel that only holds others.
QFrame* makePanel(QWidget* parent, const char* name, bool lowered) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
  panel->setLineWidth(lowered ? 2 : 1);
  return panel;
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
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    if (title().isEmpty()) return;
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
  }
};

// A group box whose docked children start below its caption, inside its
// etched border.
QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& caption,
                        DockLayout*& layout) {
  auto* box = new EtchedGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAttribute(Qt::WA_LayoutOnEntireRect);
  layout = new DockLayout(box);
  layout->setContentsMargins(kGroupBoxBorder, box->fontMetrics().height() + kGroupBoxBorder,
                             kGroupBoxBorder, kGroupBoxBorder);
  return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, const char* icon, QRect place) {
  auto* button = new QPushButton(QIcon(QString::fromLatin1(icon)), caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setIconSize(QSize(16, 16));
  button->setGeometry(place);
  return button;
}

// A list box: a read-only view of one of the Workbench's lists.
LinesView* makeMemo(QWidget* parent, const char* name, const LineList& lines) {
  auto* memo = new LinesView(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFont(listFont());
  setColour(memo, QPalette::Base, kSilver);
  memo->setLines(&lines);
  return memo;
}

bool showsCyrillic(const QFont& font) {
  return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic);
}

// The first local file among dropped URLs.
QString droppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString file = url.toLocalFile();
    if (QFileInfo(file).isFile()) return file;
  }
  return {};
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
    if (!showsCyrillic(font)) font = QFont(QStringLiteral("DejaVu Sans Mono"));
  }
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(8);
  return font;
}

TForm1::TForm1(FormServices services, QWidget* parent)
    : QWidget(parent),
      dialogs_(services.dialogs),
      chooser_(services.dialogs),
      notifier_(services.dialogs),
      workbench_(WorkbenchServices{services.fs, chooser_, notifier_, events_, services.clock,
                                   services.random}) {
  initTarnixResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("ZETT. Переименовальщик типов кораблей (военная хитрость)"));
  setFont(formFont());
  setColour(this, QPalette::Window, palette().color(QPalette::Button));
  setAcceptDrops(true);
  auto* form = new DockLayout(this);
  buildFolderArea(form);
  buildLists(form);
  connectControls();
}

TForm1::~TForm1() = default;

void TForm1::buildFolderArea(DockLayout* form) {
  DockLayout* area = nullptr;
  folderBox_ = makeGroupBox(this, "GroupBox3", QStringLiteral("Игра-Ход (выбрать) : "), area);
  folderBox_->setFixedHeight(113);
  folderList_ = new DirList(folderBox_);
  folderList_->setObjectName(QStringLiteral("DirList"));
  folderList_->setFixedWidth(223);
  setColour(folderList_, QPalette::Base, kSilver);
  folderPanel_ = makePanel(folderBox_, "Panel6", true);
  folderSplitter_ = new SplitterBar(Qt::Vertical, folderList_, folderPanel_, folderBox_);
  folderSplitter_->setObjectName(QStringLiteral("Splitter2"));
  folderSplitter_->setFixedWidth(3);
  area->addWidget(folderList_, Dock::Left);
  area->addWidget(folderSplitter_, Dock::Left);
  area->addWidget(folderPanel_, Dock::Rest);

  openFolderButton_ =
      makeButton(folderPanel_, "BitBtn5", QStringLiteral("Прочитать"),
                 QStringLiteral("Прочитать инфу по заданной партии за заданный ход"),
                 ":/icons/book.svg", QRect(8, 4, 97, 25));
  homeButton_ = makeButton(folderPanel_, "BitBtn6", QStringLiteral("\"Домой\""),
                           QStringLiteral("Вернуться в каталог программы"), ":/icons/disc.svg",
                           QRect(120, 4, 89, 25));
  infoLabel_ = new QLabel(folderPanel_);
  infoLabel_->setObjectName(QStringLiteral("LabelInfo"));
  infoLabel_->setTextFormat(Qt::PlainText);
  infoLabel_->setFixedHeight(16);
  infoLabel_->setAutoFillBackground(true);
  QFont infoFont = formFont();
  infoFont.setPixelSize(13);
  infoFont.setBold(true);
  infoLabel_->setFont(infoFont);
  setColour(infoLabel_, QPalette::Window, kBlue);
  setColour(infoLabel_, QPalette::WindowText, kAqua);
  auto* info = new DockLayout(folderPanel_);
  info->addWidget(infoLabel_, Dock::Bottom);

  form->addWidget(folderBox_, Dock::Top);
}

void TForm1::buildLists(DockLayout* form) {
  listsPanel_ = makePanel(this, "Panel3", false);
  areaSplitter_ = new SplitterBar(Qt::Horizontal, folderBox_, listsPanel_, this);
  areaSplitter_->setObjectName(QStringLiteral("Splitter1"));
  areaSplitter_->setFixedHeight(3);
  for (QWidget* bar : {static_cast<QWidget*>(areaSplitter_), static_cast<QWidget*>(folderSplitter_)}) {
    bar->setAutoFillBackground(true);
    setColour(bar, QPalette::Window, kNavy);
  }
  bottomStrip_ = makePanel(this, "Panel2", false);
  bottomStrip_->setFixedHeight(20);
  form->addWidget(areaSplitter_, Dock::Top);
  form->addWidget(bottomStrip_, Dock::Bottom);
  form->addWidget(listsPanel_, Dock::Rest);

  buildLeftBox(listsPanel_);
  buildArrowsPanel(listsPanel_);
  buildOrdersBox(listsPanel_);
  // A panel's docked controls keep off its bevels (its contents rectangle).
  auto* lists = new DockLayout(listsPanel_);
  lists->addWidget(leftBox_, Dock::Left);
  lists->addWidget(arrowsPanel_, Dock::Left);
  lists->addWidget(ordersBox_, Dock::Rest);
}

void TForm1::buildLeftBox(QWidget* parent) {
  DockLayout* box = nullptr;
  leftBox_ = makeGroupBox(parent, "GroupBox2", QStringLiteral("Исходные типы кораблей : "), box);
  leftBox_->setFixedWidth(296);
  importPanel_ = makePanel(leftBox_, "Panel4", true);
  importPanel_->setFixedHeight(29);
  importButton_ =
      makeButton(importPanel_, "BitBtn1", QString(),
                 QStringLiteral("Прочитать исходные типы кораблей из отчета или текстового файла"),
                 ":/icons/document-rays.svg", QRect(8, 2, 25, 25));
  leftView_ = makeMemo(leftBox_, "Memo1", workbench_.LeftList());
  box->addWidget(importPanel_, Dock::Top);
  box->addWidget(leftView_, Dock::Rest);
}

void TForm1::buildArrowsPanel(QWidget* parent) {
  arrowsPanel_ = makePanel(parent, "Panel1", true);
  arrowsPanel_->setFixedWidth(48);
  generateButton_ = makeButton(arrowsPanel_, "BitBtn3", QStringLiteral("-->"),
                               QStringLiteral("Сгенерировать случайные имена"),
                               ":/icons/document-arrow-right.svg", QRect(4, 72, 40, 25));
  restoreButton_ = makeButton(arrowsPanel_, "BitBtn4", QStringLiteral("<--"),
                              QStringLiteral("Вернуть исходные имена"),
                              ":/icons/arrow-document.svg", QRect(4, 128, 40, 25));
}

void TForm1::buildOrdersBox(QWidget* parent) {
  DockLayout* box = nullptr;
  ordersBox_ = makeGroupBox(parent, "GroupBox1", QStringLiteral("В приказ : "), box);
  copyPanel_ = makePanel(ordersBox_, "Panel5", true);
  copyPanel_->setFixedHeight(26);
  copyButton_ = makeButton(copyPanel_, "BitBtn2", QString(),
                           QStringLiteral("Копировать в Clipboard"),
                           ":/icons/document-to-clipboard.svg", QRect(8, 1, 25, 25));
  ordersView_ = makeMemo(ordersBox_, "Memo2", workbench_.OrdersList());
  box->addWidget(copyPanel_, Dock::Top);
  box->addWidget(ordersView_, Dock::Rest);
}

void TForm1::connectControls() {
  connect(importButton_, &QPushButton::clicked, this, &TForm1::importReport);
  connect(copyButton_, &QPushButton::clicked, this, &TForm1::copyOrders);
  connect(generateButton_, &QPushButton::clicked, this, &TForm1::generateNames);
  connect(restoreButton_, &QPushButton::clicked, this, &TForm1::restoreNames);
  connect(openFolderButton_, &QPushButton::clicked, this, &TForm1::openFolder);
  connect(homeButton_, &QPushButton::clicked, this, &TForm1::goHome);
  connect(folderList_, &DirList::folderEntered, this, &TForm1::enterFolder);
  connect(folderList_, &DirList::highlightChanged, this,
          [this](bool highlighted) { workbench_.SetFolderHighlighted(highlighted); });
}

bool TForm1::start(const QByteArray& executablePath) {
  bool mayShow = true;
  try {
    mayShow = workbench_.Start(executablePath.toStdString());
  } catch (const std::exception& error) {
    // The window opens with what was loaded before the failing step.
    dialogs_.showError(fromNativePath(error.what()));
  }
  refreshView(true);
  return mayShow;
}

void TForm1::showCentred() {
  // Until the window is shown its frame is unknown: the classic frame of a
  // sizable window is assumed, and the size is corrected once it is known.
  constexpr int kClassicFrameWidth = 8;
  constexpr int kClassicFrameHeight = 27;
  const auto centre = [this] {
    const QScreen* at = screen();
    if (at == nullptr) return;
    QRect outer = frameGeometry();
    outer.moveCenter(at->availableGeometry().center());
    move(outer.topLeft());
  };
  resize(OuterWidth - kClassicFrameWidth, OuterHeight - kClassicFrameHeight);
  centre();
  show();
  const QSize frame = frameGeometry().size() - geometry().size();
  if (!frame.isNull()) {
    resize(OuterWidth - frame.width(), OuterHeight - frame.height());
    centre();
  }
}

template <typename Command>
void TForm1::run(Command&& command) {
  try {
    if (command() == CommandResult::Busy) return;
  } catch (const std::exception& error) {
    // A PlatformError above all; whatever a command raises ends that command
    // only, and the window goes on.
    dialogs_.showError(fromNativePath(error.what()));
  }
  refreshView(false);
}

void TForm1::importReport() {
  run([this] { return workbench_.Import(); });
}

void TForm1::copyOrders() {
  // Refused like every other command while an import reads a header.
  if (workbench_.Importing()) return;
  ordersView_->selectAll();
  const Text orders = workbench_.OrdersText();
  if (orders.empty()) return;
  QGuiApplication::clipboard()->setText(fromCp1251(orders));
}

void TForm1::generateNames() {
  run([this] { return workbench_.Generate(); });
}

void TForm1::restoreNames() {
  run([this] { return workbench_.Restore(); });
}

void TForm1::openFolder() {
  run([this] { return workbench_.OpenFolder(); });
}

void TForm1::goHome() {
  // Going home always reads the program folder's subfolders afresh.
  shownFolder_.clear();
  run([this] { return workbench_.Home(); });
}

void TForm1::enterFolder(const QByteArray& path) {
  workbench_.EnterFolder(path.toStdString());
  shownFolder_.clear();
  refreshView(false);
}

void TForm1::refreshView(bool rebuildFolders) {
  leftView_->refresh();
  ordersView_->refresh();
  infoLabel_->setText(fromCp1251(workbench_.InfoLine()));
  if (rebuildFolders || !anyShown_ || workbench_.FolderListCurrent() != shownFolder_) {
    shownFolder_ = workbench_.FolderListCurrent();
    folderList_->setRows(workbench_.FolderListRows(), workbench_.FolderHighlighted());
  }
  anyShown_ = true;
}

void TForm1::closeEvent(QCloseEvent* event) { event->accept(); }

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString file = droppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  run([this, &file] { return workbench_.ImportFile(toNativePath(file)); });
}

}  // namespace tarnix::gui
