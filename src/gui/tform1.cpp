#include "tform1.h"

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

#include "codepage.h"
#include "dir_list.h"
#include "dock_layout.h"
#include "folderlist.h"
#include "lines_view.h"
#include "splitter_bar.h"

// Resources of a static library must be registered by name from the global
// namespace.
static void InitTarnixResources() { Q_INIT_RESOURCE(tarnix); }

namespace tarnix::gui {
namespace {

const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Aqua(0x00, 0xFF, 0xFF);

constexpr int GroupBoxBorder = 2;

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// A panel with a lowered inner and outer bevel, or with the plain raised
// bevel of a panel that only holds others.
QFrame* MakePanel(QWidget* parent, const char* name, bool lowered) {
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
    constexpr int CaptionLeft = 8;
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);
    if (title().isEmpty()) return;
    const QRect caption(CaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
  }
};

// A group box whose docked children start below its caption, inside its
// etched border.
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& caption,
                        DockLayout*& layout) {
  auto* box = new EtchedGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAttribute(Qt::WA_LayoutOnEntireRect);
  layout = new DockLayout(box);
  layout->setContentsMargins(GroupBoxBorder, box->fontMetrics().height() + GroupBoxBorder,
                             GroupBoxBorder, GroupBoxBorder);
  return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint, const char* icon, QRect place) {
  auto* button = new QPushButton(QIcon(QString::fromLatin1(icon)), caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setIconSize(QSize(16, 16));
  button->setGeometry(place);
  return button;
}

// A list box: a read-only view of one of the Workbench's lists.
LinesView* MakeMemo(QWidget* parent, const char* name, const LineList& lines) {
  auto* memo = new LinesView(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFont(ListFont());
  SetColour(memo, QPalette::Base, Silver);
  memo->setLines(&lines);
  return memo;
}

bool ShowsCyrillic(const QFont& font) {
  return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic);
}

// The first local file among dropped URLs.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QString file = url.toLocalFile();
    if (QFileInfo(file).isFile()) return file;
  }
  return {};
}

}  // namespace

QFont FormFont() {
  QFont font = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                   ? QFont(QStringLiteral("MS Sans Serif"))
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

QFont ListFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("Courier New Cyr"))) {
    font = QFont(QStringLiteral("Courier New Cyr"));
  } else {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!ShowsCyrillic(font)) font = QFont(QStringLiteral("DejaVu Sans Mono"));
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
  InitTarnixResources();
  BuildControls();
}

TForm1::~TForm1() = default;

void TForm1::BuildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("ZETT. Переименовальщик типов кораблей (военная хитрость)"));
  setFont(FormFont());
  SetColour(this, QPalette::Window, palette().color(QPalette::Button));
  setAcceptDrops(true);
  auto* form = new DockLayout(this);

  // The folder area: the folder list, its splitter, and the panel with the
  // two folder buttons and the info line.
  DockLayout* folderArea = nullptr;
  groupBox3_ = MakeGroupBox(this, "GroupBox3", QStringLiteral("Игра-Ход (выбрать) : "), folderArea);
  groupBox3_->setFixedHeight(113);
  dirList_ = new DirList(groupBox3_);
  dirList_->setObjectName(QStringLiteral("DirList"));
  dirList_->setFixedWidth(223);
  SetColour(dirList_, QPalette::Base, Silver);
  panel6_ = MakePanel(groupBox3_, "Panel6", true);
  splitter2_ = new SplitterBar(Qt::Vertical, dirList_, panel6_, groupBox3_);
  splitter2_->setObjectName(QStringLiteral("Splitter2"));
  splitter2_->setFixedWidth(3);
  folderArea->addWidget(dirList_, Dock::Left);
  folderArea->addWidget(splitter2_, Dock::Left);
  folderArea->addWidget(panel6_, Dock::Rest);

  bitBtn5_ = MakeButton(panel6_, "BitBtn5", QStringLiteral("Прочитать"),
                        QStringLiteral("Прочитать инфу по заданной партии за заданный ход"),
                        ":/icons/book.svg", QRect(8, 4, 97, 25));
  bitBtn6_ = MakeButton(panel6_, "BitBtn6", QStringLiteral("\"Домой\""),
                        QStringLiteral("Вернуться в каталог программы"), ":/icons/disc.svg",
                        QRect(120, 4, 89, 25));
  labelInfo_ = new QLabel(panel6_);
  labelInfo_->setObjectName(QStringLiteral("LabelInfo"));
  labelInfo_->setTextFormat(Qt::PlainText);
  labelInfo_->setFixedHeight(16);
  labelInfo_->setAutoFillBackground(true);
  QFont infoFont = FormFont();
  infoFont.setPixelSize(13);
  infoFont.setBold(true);
  labelInfo_->setFont(infoFont);
  SetColour(labelInfo_, QPalette::Window, Blue);
  SetColour(labelInfo_, QPalette::WindowText, Aqua);
  auto* info = new DockLayout(panel6_);
  info->addWidget(labelInfo_, Dock::Bottom);

  // The two lists.
  panel3_ = MakePanel(this, "Panel3", false);
  splitter1_ = new SplitterBar(Qt::Horizontal, groupBox3_, panel3_, this);
  splitter1_->setObjectName(QStringLiteral("Splitter1"));
  splitter1_->setFixedHeight(3);
  for (QWidget* bar : {static_cast<QWidget*>(splitter1_), static_cast<QWidget*>(splitter2_)}) {
    bar->setAutoFillBackground(true);
    SetColour(bar, QPalette::Window, Navy);
  }
  panel2_ = MakePanel(this, "Panel2", false);
  panel2_->setFixedHeight(20);
  form->addWidget(groupBox3_, Dock::Top);
  form->addWidget(splitter1_, Dock::Top);
  form->addWidget(panel2_, Dock::Bottom);
  form->addWidget(panel3_, Dock::Rest);
  // A panel's docked controls keep off its bevels (its contents rectangle).
  auto* lists = new DockLayout(panel3_);

  DockLayout* left = nullptr;
  groupBox2_ =
      MakeGroupBox(panel3_, "GroupBox2", QStringLiteral("Исходные типы кораблей : "), left);
  groupBox2_->setFixedWidth(296);
  panel4_ = MakePanel(groupBox2_, "Panel4", true);
  panel4_->setFixedHeight(29);
  bitBtn1_ =
      MakeButton(panel4_, "BitBtn1", QString(),
                 QStringLiteral("Прочитать исходные типы кораблей из отчета или текстового файла"),
                 ":/icons/document-rays.svg", QRect(8, 2, 25, 25));
  memo1_ = MakeMemo(groupBox2_, "Memo1", workbench_.LeftList());
  left->addWidget(panel4_, Dock::Top);
  left->addWidget(memo1_, Dock::Rest);

  panel1_ = MakePanel(panel3_, "Panel1", true);
  panel1_->setFixedWidth(48);
  bitBtn3_ = MakeButton(panel1_, "BitBtn3", QStringLiteral("-->"),
                        QStringLiteral("Сгенерировать случайные имена"),
                        ":/icons/document-arrow-right.svg", QRect(4, 72, 40, 25));
  bitBtn4_ = MakeButton(panel1_, "BitBtn4", QStringLiteral("<--"),
                        QStringLiteral("Вернуть исходные имена"), ":/icons/arrow-document.svg",
                        QRect(4, 128, 40, 25));

  DockLayout* right = nullptr;
  groupBox1_ = MakeGroupBox(panel3_, "GroupBox1", QStringLiteral("В приказ : "), right);
  panel5_ = MakePanel(groupBox1_, "Panel5", true);
  panel5_->setFixedHeight(26);
  bitBtn2_ = MakeButton(panel5_, "BitBtn2", QString(), QStringLiteral("Копировать в Clipboard"),
                        ":/icons/document-to-clipboard.svg", QRect(8, 1, 25, 25));
  memo2_ = MakeMemo(groupBox1_, "Memo2", workbench_.OrdersList());
  right->addWidget(panel5_, Dock::Top);
  right->addWidget(memo2_, Dock::Rest);

  lists->addWidget(groupBox2_, Dock::Left);
  lists->addWidget(panel1_, Dock::Left);
  lists->addWidget(groupBox1_, Dock::Rest);

  connect(bitBtn1_, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(bitBtn2_, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(bitBtn3_, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(bitBtn4_, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  connect(bitBtn5_, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(bitBtn6_, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
  connect(dirList_, &DirList::folderEntered, this, &TForm1::EnterFolder);
  connect(dirList_, &DirList::highlightChanged, this,
          [this](bool highlighted) { workbench_.SetFolderHighlighted(highlighted); });
}

bool TForm1::FormCreate(const QByteArray& executablePath) {
  bool mayShow = true;
  try {
    mayShow = workbench_.Start(executablePath.toStdString());
  } catch (const std::exception& error) {
    // The window opens with what was loaded before the failing step.
    dialogs_.showError(FromNativePath(error.what()));
  }
  RefreshView(true);
  return mayShow;
}

void TForm1::ShowCentred() {
  // Until the window is shown its frame is unknown: the classic frame of a
  // sizable window is assumed, and the size is corrected once it is known.
  constexpr int ClassicFrameWidth = 8;
  constexpr int ClassicFrameHeight = 27;
  const auto centre = [this] {
    const QScreen* at = screen();
    if (at == nullptr) return;
    QRect outer = frameGeometry();
    outer.moveCenter(at->availableGeometry().center());
    move(outer.topLeft());
  };
  resize(OuterWidth - ClassicFrameWidth, OuterHeight - ClassicFrameHeight);
  centre();
  show();
  const QSize frame = frameGeometry().size() - geometry().size();
  if (!frame.isNull()) {
    resize(OuterWidth - frame.width(), OuterHeight - frame.height());
    centre();
  }
}

template <typename Command>
void TForm1::Run(Command&& command) {
  try {
    if (command() == CommandResult::Busy) return;
  } catch (const std::exception& error) {
    // A PlatformError above all; whatever a command raises ends that command
    // only, and the window goes on.
    dialogs_.showError(FromNativePath(error.what()));
  }
  RefreshView(false);
}

void TForm1::BitBtn1Click() {
  Run([this] { return workbench_.Import(); });
}

void TForm1::BitBtn2Click() {
  memo2_->selectAll();
  const Text orders = workbench_.OrdersText();
  if (orders.empty()) return;
  QGuiApplication::clipboard()->setText(FromCp1251(orders));
}

void TForm1::BitBtn3Click() {
  Run([this] { return workbench_.Generate(); });
}

void TForm1::BitBtn4Click() {
  Run([this] { return workbench_.Restore(); });
}

void TForm1::BitBtn5Click() {
  Run([this] { return workbench_.OpenFolder(); });
}

void TForm1::BitBtn6Click() {
  // Going home always reads the program folder's subfolders afresh.
  shownFolder_.clear();
  Run([this] { return workbench_.Home(); });
}

void TForm1::EnterFolder(const QByteArray& path) {
  workbench_.EnterFolder(path.toStdString());
  shownFolder_.clear();
  RefreshView(false);
}

void TForm1::RefreshView(bool rebuildFolders) {
  memo1_->refresh();
  memo2_->refresh();
  labelInfo_->setText(FromCp1251(workbench_.InfoLine()));
  if (rebuildFolders || !anyShown_ || workbench_.FolderListCurrent() != shownFolder_) {
    shownFolder_ = workbench_.FolderListCurrent();
    dirList_->setRows(FolderRows(workbench_.Files(), shownFolder_), workbench_.FolderHighlighted());
  }
  anyShown_ = true;
}

void TForm1::closeEvent(QCloseEvent* event) { event->setAccepted(FormCloseQuery()); }

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  Run([this, &file] { return workbench_.ImportFile(ToNativePath(file)); });
}

}  // namespace tarnix::gui
