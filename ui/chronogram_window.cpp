// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chronogram_window.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "form/chronogram.h"

namespace ui {
namespace {

QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// No level: a text cell, or the cell before a trace's first column.
constexpr int kNoLevel = 9;

// What a cell draws: a trace's level, -1 .. 1, and the one before it, and whether its row is a
// winding's; or else its words.
struct CellLook {
  int level = kNoLevel, before = kNoLevel;
  bool winding = false;
  QString words;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

}  // namespace

// The midend's open chronogram as a table: a row per row of its supply, kChronogramColumns
// columns, the oldest step at the left; a column with no step yet is empty.
class ChronogramModel : public QAbstractTableModel {
 public:
  ChronogramModel(const form::Midend& midend, QObject* parent)
      : QAbstractTableModel(parent), midend_(midend) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(rows().size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(form::kChronogramColumns);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const form::ChronogramColumn* column = columnAt(index.column());
    if (column == nullptr || index.row() >= int(rows().size())) return {};
    const form::ChronogramRow& row = rows()[std::size_t(index.row())];
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return QString::fromStdString(form::chronogramCell(row, *column));
      case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
      default:
        return {};
    }
  }

  // What the cell at row, column draws, from the midend as it stands.
  CellLook look(int r, int c) const {
    CellLook cell;
    const form::ChronogramColumn* column = columnAt(c);
    if (column == nullptr || r < 0 || r >= int(rows().size())) return cell;
    const form::ChronogramRow& row = rows()[std::size_t(r)];
    cell.winding = row.kind == form::ChronogramRowKind::Winding;
    if (!cell.winding && row.kind != form::ChronogramRowKind::Switch) {
      cell.words = QString::fromStdString(form::chronogramCell(row, *column));
      return cell;
    }
    cell.level = form::chronogramLevel(row, *column);
    if (const form::ChronogramColumn* before = c > 0 ? columnAt(c - 1) : nullptr) {
      cell.before = form::chronogramLevel(row, *before);
    }
    return cell;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (orientation == Qt::Vertical) {
      if (section < 0 || section >= int(rows().size())) return {};
      return text(rows()[std::size_t(section)].name);
    }
    const form::ChronogramColumn* column = columnAt(section);
    return column ? QString::fromStdString(form::chronogramHeader(*column)) : QString();
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // What changed since the view last showed the chronogram: the rows (another supply), or the
  // columns. Returns whether only one column was added at the right of those shown (the view
  // then has that column to show), or whether they all moved left by one for a newest step (the
  // view then moves what it shows and draws the newest), or neither (it shows everything again).
  enum class Change { Rows, Added, Moved, Other };
  Change changed() {
    const form::Chronogram* c = midend_.chronogram();
    const std::size_t size = c ? c->size() : 0;
    const long long steps = c ? c->columnsAdded() : 0;
    Change change = Change::Other;
    if (int(rows().size()) != shownRows_) {
      beginResetModel();
      shownRows_ = int(rows().size());
      endResetModel();
      change = Change::Rows;
    } else if (steps == shownSteps_ + 1 && size == shownSize_ + 1) {
      change = Change::Added;
    } else if (steps == shownSteps_ + 1 && size == shownSize_ && size == form::kChronogramColumns) {
      change = Change::Moved;
    }
    shownSize_ = size;
    shownSteps_ = steps;
    return change;
  }

  // Tells the views and a screen reader that the cells of columns first .. last changed.
  void columnsChanged(int first, int last) {
    if (first > last) return;
    emit dataChanged(index(0, first), index(rowCount() - 1, last));
    emit headerDataChanged(Qt::Horizontal, first, last);
  }

 private:
  std::span<const form::ChronogramRow> rows() const {
    const form::Chronogram* c = midend_.chronogram();
    return form::chronogramRows(c ? c->supply() : 1);
  }
  const form::ChronogramColumn* columnAt(int i) const {
    const form::Chronogram* c = midend_.chronogram();
    if (c == nullptr || i < 0 || std::size_t(i) >= c->size()) return nullptr;
    return &c->column(std::size_t(i));
  }

  const form::Midend& midend_;
  int shownRows_ = int(form::chronogramRows(1).size());
  std::size_t shownSize_ = 0;
  long long shownSteps_ = 0;
};

namespace {

// Draws a switch's or a winding's cell as a logic trace at the places form/chronogram.h gives,
// with its change of level at the cell's left edge; every other cell as text. A cell neither
// selected nor holding the keyboard is drawn once into a picture kept for every cell alike.
class TraceDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const auto* model = static_cast<const ChronogramModel*>(index.model());
    const CellLook cell = model->look(index.row(), index.column());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool focus = (option.state & QStyle::State_HasFocus) != 0;
    if (selected || focus) {
      drawCell(painter, option.rect, option.palette, selected, focus, cell);
    } else {
      drawPlain(painter, option.rect, option.palette, cell);
    }
  }

  // Draws a cell neither selected nor holding the keyboard, from its picture.
  void drawPlain(QPainter* painter, const QRect& r, const QPalette& palette,
                 const CellLook& cell) const {
    const Picture wanted{cell,
                         r.size(),
                         painter->device()->devicePixelRatioF(),
                         palette.color(QPalette::Base).rgba(),
                         palette.color(QPalette::Text).rgba(),
                         painter->font(),
                         {}};
    auto cached = std::find_if(pictures_.begin(), pictures_.end(),
                               [&wanted](const Picture& p) { return p.shows(wanted); });
    if (cached == pictures_.end()) {
      // Each new one while they are few; afresh once the fonts or colours have changed often.
      if (pictures_.size() >= kPictures) pictures_.clear();
      Picture made = wanted;
      made.pixmap = QPixmap(r.size() * made.scale);
      made.pixmap.setDevicePixelRatio(made.scale);
      QPainter p(&made.pixmap);
      p.setFont(made.font);
      drawCell(&p, QRect(QPoint(0, 0), r.size()), palette, false, false, cell);
      p.end();
      cached = pictures_.insert(pictures_.end(), std::move(made));
    }
    painter->drawPixmap(r.topLeft(), cached->pixmap);
  }

 private:
  // Drawn with plain fills: the selected cell in the highlight, the focus as a dotted rectangle.
  static void drawCell(QPainter* painter, const QRect& r, const QPalette& palette, bool selected,
                       bool focus, const CellLook& cell) {
    painter->fillRect(r, palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (cell.level == kNoLevel) {
      painter->setPen(ink);
      painter->drawText(r, Qt::AlignCenter, cell.words);
    } else {
      const int y = r.top() + form::traceY(cell.winding, cell.level);
      painter->fillRect(QRect(r.left(), y, r.width(), form::kTraceWidth), ink);
      if (cell.before != kNoLevel && cell.before != cell.level) {
        const int from = r.top() + form::traceY(cell.winding, cell.before);
        const int top = std::min(from, y), bottom = std::max(from, y) + form::kTraceWidth;
        painter->fillRect(QRect(r.left(), top, form::kTraceWidth, bottom - top), ink);
      }
    }
    if (focus) {
      painter->setPen(QPen(ink, 1, Qt::DotLine));
      painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
  }

  // A plain cell drawn: what it shows and how, and its picture.
  struct Picture {
    CellLook cell;
    QSize size;
    qreal scale;
    QRgb base, ink;
    QFont font;
    QPixmap pixmap;
    bool shows(const Picture& o) const {
      return cell == o.cell && size == o.size && scale == o.scale && base == o.base &&
             ink == o.ink && font == o.font;
    }
  };
  // A few dozen kinds of plain cell at most: the steps, angles and traces in one palette.
  static constexpr std::size_t kPictures = 96;
  mutable std::vector<Picture> pictures_;
};

// The columns' header. It draws each section once into a picture kept while the section shows
// the same: a step moves the sections left, and only the newest one's words are drawn anew.
class TimeHeader : public QHeaderView {
 public:
  explicit TimeHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    if (!rect.isValid()) return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    const Section wanted{option.text,
                         option.position,
                         option.selectedPosition,
                         int(option.state),
                         rect.size(),
                         painter->device()->devicePixelRatioF(),
                         option.palette.cacheKey(),
                         painter->font(),
                         {}};
    auto cached = std::find_if(sections_.begin(), sections_.end(),
                               [&wanted](const Section& s) { return s.shows(wanted); });
    if (cached == sections_.end()) {
      // The sections shown, and the ones they showed a few steps before.
      if (sections_.size() >= kSections) sections_.erase(sections_.begin());
      Section made = wanted;
      made.pixmap = QPixmap(rect.size() * made.scale);
      made.pixmap.setDevicePixelRatio(made.scale);
      made.pixmap.fill(viewport()->palette().color(viewport()->backgroundRole()));
      QPainter p(&made.pixmap);
      p.setFont(made.font);
      QHeaderView::paintSection(&p, QRect(QPoint(0, 0), rect.size()), logicalIndex);
      p.end();
      cached = sections_.insert(sections_.end(), std::move(made));
    }
    painter->drawPixmap(rect.topLeft(), cached->pixmap);
  }

 private:
  // A section drawn: what it shows and how, and its picture.
  struct Section {
    QString words;
    int position, selected, state;
    QSize size;
    qreal scale;
    qint64 palette;
    QFont font;
    QPixmap pixmap;
    bool shows(const Section& o) const {
      return words == o.words && position == o.position && selected == o.selected &&
             state == o.state && size == o.size && scale == o.scale && palette == o.palette &&
             font == o.font;
    }
  };
  static constexpr std::size_t kSections = 2 * form::kChronogramColumns + 8;
  mutable std::vector<Section> sections_;
};

// The table of the traces. It draws its cells as the toolkit's table does, but for the plain
// ones, which it has the delegate draw from their pictures with no item options made for them.
class TraceView : public QTableView {
 public:
  TraceView(ChronogramModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    setHorizontalHeader(new TimeHeader(this));
    setModel(model);
    setItemDelegate(delegate_);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    const int rows = model_->rowCount(), columns = model_->columnCount();
    if (rows == 0 || columns == 0) return;
    const int top = std::max(0, rowAt(bounds.top()));
    const int bottom = rowAt(bounds.bottom()) < 0 ? rows - 1 : rowAt(bounds.bottom());
    const int left = std::max(0, columnAt(bounds.left()));
    const int right = columnAt(bounds.right()) < 0 ? columns - 1 : columnAt(bounds.right());
    // The colours of an enabled cell, as the toolkit's table gives them in an active window or
    // not.
    QPalette palette = this->palette();
    palette.setCurrentColorGroup(QPalette::Normal);
    const QModelIndex current = currentIndex();
    const bool keyboard = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selection = selectionModel();
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        const QRect place(columnViewportPosition(c), rowViewportPosition(r), columnWidth(c),
                          rowHeight(r));
        if (!region.intersects(place)) continue;
        const QModelIndex index = model_->index(r, c);
        const bool selected = selection->isSelected(index);
        const bool focus = keyboard && index == current;
        if (!selected && !focus) {
          delegate_->drawPlain(&painter, place, palette, model_->look(r, c));
          continue;
        }
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = place;
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (selected) option.state |= QStyle::State_Selected;
        if (focus) option.state |= QStyle::State_HasFocus;
        option.palette.setCurrentColorGroup(QPalette::Normal);
        delegate_->paint(&painter, option, index);
      }
    }
  }

 private:
  ChronogramModel* model_;
  TraceDelegate* delegate_ = new TraceDelegate(this);
};

}  // namespace

ChronogramWindow::ChronogramWindow(const form::Midend& midend, std::function<void()> nextStep,
                                   std::function<void()> closed, QWidget* parent)
    : QWidget(parent, Qt::Window),
      midend_(midend),
      closed_(std::move(closed)),
      model_(new ChronogramModel(midend, this)),
      table_(new TraceView(model_, this)),
      steps_(new QLabel(this)),
      angle_(new QLabel(this)),
      next_(new QPushButton(text(form::kNextStepCaption), this)) {
  setObjectName(QStringLiteral("Chronogramme"));
  setWindowTitle(text(form::kChronogramTitle));
  setAccessibleName(text(form::kChronogramTitle));

  table_->setObjectName(QStringLiteral("chronogramme"));
  // The window's title names it: the table, read as the keyboard lands on it, says the rest.
  table_->setAccessibleDescription(text(form::kChronogramDescription));
  // Tab leaves the table for "Pas suivant"; the arrows go from cell to cell.
  table_->setTabKeyNavigation(false);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  for (QHeaderView* header : {table_->horizontalHeader(), table_->verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
  }
  table_->horizontalHeader()->setDefaultSectionSize(form::kChronogramColumnWidth);
  table_->horizontalHeader()->setMinimumSectionSize(form::kChronogramColumnWidth);
  table_->verticalHeader()->setDefaultSectionSize(form::kChronogramRowHeight);
  table_->verticalHeader()->setMinimumSectionSize(form::kChronogramRowHeight);
  table_->verticalHeader()->setFixedWidth(form::kChronogramHeaderWidth);
  table_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

  // As wide as the longest counts they will show, so that a new count moves nothing else.
  for (QLabel* label : {steps_, angle_}) {
    label->setTextFormat(Qt::PlainText);
    label->setFixedSize(label->fontMetrics().horizontalAdvance(
                            QStringLiteral("Angle parcouru : −999999999° (−9999999,999 tours)")),
                        label->fontMetrics().height());
  }
  next_->setObjectName(QStringLiteral("passuivant"));
  connect(next_, &QPushButton::clicked, this, [nextStep = std::move(nextStep)] { nextStep(); });

  auto* column = new QVBoxLayout(this);
  column->addWidget(table_);
  column->addWidget(steps_);
  column->addWidget(angle_);
  column->addWidget(next_, 0, Qt::AlignLeft);
  column->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(table_, next_);
  // The keyboard lands on the table when the window opens.
  table_->setFocus();

  // F2 closes it as it opened it.
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(f2, &QShortcut::activated, this, &QWidget::close);
}

ChronogramWindow::~ChronogramWindow() = default;

void ChronogramWindow::shown() {
  const ChronogramModel::Change change = model_->changed();
  const int columns = int(form::kChronogramColumns);
  const form::Chronogram* c = midend_.chronogram();
  const int newest = c != nullptr ? int(c->size()) - 1 : -1;
  // A screen reader is told of every cell; otherwise a step draws its one new column, the
  // others moved left as they are drawn.
  const bool told = QAccessible::isActive();
  if (change == ChronogramModel::Change::Rows) {
    // The table is as big as its rows and columns, so that every trace is at its stored place.
    table_->setFixedSize(form::kChronogramHeaderWidth + form::kChronogramColumnWidth * columns,
                         table_->horizontalHeader()->sizeHint().height() +
                             form::kChronogramRowHeight * model_->rowCount());
  } else if (change == ChronogramModel::Change::Added && !told) {
    drawColumns(newest, newest);
  } else if (change == ChronogramModel::Change::Moved && !told) {
    QWidget* cells = table_->viewport();
    cells->scroll(-form::kChronogramColumnWidth, 0);
    table_->horizontalHeader()->viewport()->scroll(-form::kChronogramColumnWidth, 0);
    // The newest column, and the one before it, whose left edge joins it; the oldest column's
    // left edge, which shows no change of level; and the cells that show the keyboard or the
    // selection, which stay where they are while their drawing moved.
    drawColumns(columns - 2, columns - 1);
    cells->update(QRect(0, 0, form::kTraceWidth, cells->height()));
    QModelIndexList marked = table_->selectionModel()->selectedIndexes();
    marked.append(table_->currentIndex());
    for (const QModelIndex& cell : marked) {
      if (!cell.isValid()) continue;
      const QRect place = table_->visualRect(cell);
      cells->update(place);
      cells->update(place.translated(-form::kChronogramColumnWidth, 0));
    }
  } else {
    model_->columnsChanged(0, columns - 1);
  }
  if (c != nullptr) {
    const QString steps = QString::fromStdString(c->stepsText());
    const QString angle = QString::fromStdString(c->angleText());
    if (steps_->text() != steps) steps_->setText(steps);
    if (angle_->text() != angle) angle_->setText(angle);
  }
  const form::NextStep next = midend_.nextStepState();
  const QString description = text(next.description);
  next_->setEnabled(next.enabled);
  if (next_->accessibleDescription() != description) {
    next_->setAccessibleDescription(description);
    next_->setToolTip(description);
  }
}

void ChronogramWindow::drawColumns(int first, int last) const {
  // Only the view draws them, from the midend as it paints: no model signal, which would have
  // the whole table drawn again.
  const int left = table_->columnViewportPosition(first);
  const int width = (last - first + 1) * form::kChronogramColumnWidth;
  table_->viewport()->update(QRect(left, 0, width, table_->viewport()->height()));
  QHeaderView* header = table_->horizontalHeader();
  header->viewport()->update(
      QRect(header->sectionViewportPosition(first), 0, width, header->viewport()->height()));
}

void ChronogramWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  if (closed_) closed_();
}

}  // namespace ui
