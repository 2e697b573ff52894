/*
 * Provides a full-page editor for text labels placed on a question figure. The dialog owns the
 * list of FigureLabel values and the optional selected index. LabelCanvas draws the figure in a
 * 4:3 box with one LabelChip per label, and turns presses, drags and taps into selectLabel,
 * moveLabel and addNewLabel calls. The side panel shows controls for the selected label and routes
 * every edit through editSelected. Adding, deleting or selecting rebuilds both chips and panel;
 * moves and edits only re-place or rebuild chips and refresh the panel's readouts. Done pops the
 * navigator with the labels as its result; back and Escape pop without one.
 */
#include "widgets/svg_label_editor_dialog.h"

#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "domain/records/figure_label.h"
#include "widgets/icon_button.h"
#include "widgets/latex_rich_text.h"
#include "widgets/svg_label_overlay.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QtMath>

namespace {

using AppColors::primary;
constexpr int titleBarHeight = 56;
constexpr int chipPadX = 6;
constexpr int chipPadY = 4;
// The font-size slider's range; refreshReadouts clamps a stored size into it.
constexpr int minFontSize = 10;
constexpr int maxFontSize = 32;

} // namespace

namespace LabelPlacement {

// Rounds by formatting to one decimal and parsing back: 37.54 becomes "37.5", then 37.5.
qreal roundToOneDecimal(qreal value) { return QString::number(value, 'f', 1).toDouble(); }

// Converts a point inside the box into percent of its width and height. A tap at (150, 75) in a
// 300 × 225 box gives (50.0, 33.3). An empty box gives (0, 0).
QPointF tapToPercent(const QPointF& tap, const QSizeF& box)
{
    if (box.isEmpty())
        return {};
    return {roundToOneDecimal(tap.x() / box.width() * 100), roundToOneDecimal(tap.y() / box.height() * 100)};
}

// The new position is the starting percent plus the drag converted to percent, clamped to 0–100.
// Starting at x = 90 and dragging 60 right in a 300-wide box gives 90 + 20 = 110, kept at 100.
QPointF dragToPercent(const QPointF& startPercent, const QPointF& delta, const QSizeF& box)
{
    // An empty box cannot convert pixels, so the label stays where it started.
    if (box.isEmpty())
        return startPercent;
    const qreal x = qBound(0.0, startPercent.x() + delta.x() / box.width() * 100, 100.0);
    const qreal y = qBound(0.0, startPercent.y() + delta.y() / box.height() * 100, 100.0);
    return {roundToOneDecimal(x), roundToOneDecimal(y)};
}

} // namespace LabelPlacement

// One label on the figure: its text in a padded, rounded frame that is
// tinted and outlined when the label is selected.
class LabelChip : public QWidget {
public:
    LabelChip(const FigureLabel& label, qreal boxWidth, bool selected, QWidget* parent) : QWidget(parent), m_selected(selected)
    {
        // Chips let presses through; the canvas finds the chip under a press by its geometry
        // instead.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The style depends on the box width, which is why the canvas rebuilds chips after a
        // resize. The colour argument is the fallback when the label names none.
        m_text = new LatexRichText(label.labelText(), label.styleAt(boxWidth, QStringLiteral("#FFFFFF")),
                                   Qt::AlignLeft, this);
        m_text->move(chipPadX, chipPadY);
        m_text->resize(m_text->sizeHint());
        // The chip is the text's size plus 6 pixels on each side horizontally and 4 vertically.
        resize(m_text->width() + 2 * chipPadX, m_text->height() + 2 * chipPadY);
    }

    LatexRichText* text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An unselected chip paints nothing of its own; only its text shows.
        if (!m_selected)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(primary, 1.5));
        painter.setBrush(withOpacity(primary, 0.1));
        // Inset by half the 1.5 pen, so the outline stays inside the chip.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }

private:
    LatexRichText* m_text;
    bool m_selected;
};

// The figure panel: the hint, the framed 4:3 figure box and the labels over
// it. Taps on the box add labels; presses on a label select it and drag it.
class LabelCanvas : public QWidget {
public:
    LabelCanvas(SvgLabelEditorDialog* editor, const QString& questionImage, bool isSvg) : QWidget(editor), m_editor(editor)
    {
        m_hint = new ThemedLabel(QStringLiteral("Tap anywhere to add a label. Drag existing labels to reposition."),
                                 TextTone::text60, this);
        m_hint->setObjectName(QStringLiteral("hint"));
        m_hint->setWordWrap(true);
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->setFont(AppFonts::font(FontTokens::detail));
        m_figure = renderImageOrSvg(questionImage, isSvg, this);
        m_figure->setCornerRadius(Radius::sm);
    }

    QRect box() const { return m_box; }
    const QList<LabelChip*>& chips() const { return m_chips; }

    // Deletes every chip and makes new ones from the editor's labels, so chips always mirror the
    // list, including the selection and any changes in size. Chip i is named "label_i".
    void rebuild()
    {
        qDeleteAll(m_chips);
        m_chips.clear();
        const QList<FigureLabel>& labels = m_editor->labels();
        for (int i = 0; i < labels.size(); ++i) {
            auto* chip = new LabelChip(labels.at(i), m_box.width(), m_editor->selectedIndex() == i, this);
            chip->setObjectName(QStringLiteral("label_%1").arg(i));
            m_chips.append(chip);
            chip->show();
        }
        place();
    }

    // Only moves the existing chips, so it is cheap enough to run on each drag step. The loop
    // stops at the shorter of the chip and label lists.
    void place()
    {
        const QList<FigureLabel>& labels = m_editor->labels();
        for (int i = 0; i < m_chips.size() && i < labels.size(); ++i) {
            const FigureLabel& label = labels.at(i);
            // The label's anchor is computed in box coordinates and the chip is aligned around it,
            // then shifted by the box's top-left into canvas coordinates.
            const QRectF rect = FigureLabel::placedRect(label.anchorIn(m_box.size()), m_chips[i]->size(), label.alignment());
            m_chips[i]->move((rect.topLeft() + m_box.topLeft()).toPoint());
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The hint spans the width less 16 pixels on each side, and its height follows its wrapped
        // text.
        const int hintHeight = m_hint->heightForWidth(width() - 32);
        m_hint->setGeometry(16, 12, width() - 32, hintHeight);
        // Room around the frame, so that labels sticking out stay on the panel.
        const QRectF area = QRectF(rect()).adjusted(24, 12 + hintHeight + 16, -24, -24);
        // The largest 4:3 size in the area: a 600 × 400 area gives about 533 × 400. Expanding to
        // at least 4 × 3 keeps the scaling away from a zero or negative size.
        const QSizeF fitted = QSizeF(4, 3).scaled(area.size().expandedTo({4, 3}), Qt::KeepAspectRatio);
        QRectF frame(QPointF(), fitted);
        frame.moveCenter(area.center());
        m_frame = frame.toRect();
        // The figure sits one pixel inside the drawn frame, so it never covers the border.
        m_box = m_frame.adjusted(1, 1, -1, -1);
        m_figure->setGeometry(m_box);
        // Chips are rebuilt because their style depends on the box width.
        rebuild();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(ThemeContextExtension(this).textColor(), 0.12), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(m_frame).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint position = event->position().toPoint();
        // Searched last to first: the chip made last lies on top, so it wins where chips overlap.
        for (int i = int(m_chips.size()) - 1; i >= 0; --i) {
            if (m_chips[i]->geometry().contains(position)) {
                m_editor->selectLabel(i);
                const FigureLabel& label = m_editor->labels().at(i);
                // The press keeps the screen point and the label's percent position, so each move
                // is measured from the start and errors never build up.
                m_drag = Drag{i, event->globalPosition(), QPointF(label.x(), label.y())};
                return;
            }
        }
        // Presses outside the box and off every chip do nothing.
        if (m_box.contains(position))
            m_tap = event->position();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A press on the empty box that moves is a drag, not a tap: it adds nothing.
        if (m_tap && (event->position() - *m_tap).manhattanLength() >= QApplication::startDragDistance())
            m_tap.reset();
        // Moves with no drag in progress change nothing beyond cancelling a tap.
        if (!m_drag)
            return;
        const QPointF percent = LabelPlacement::dragToPercent(m_drag->startPercent, event->globalPosition() - m_drag->startScreen, m_box.size());
        m_editor->moveLabel(m_drag->index, percent);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Releasing a drag only ends it; no label is added.
        if (m_drag) {
            m_drag.reset();
            return;
        }
        if (m_tap) {
            // The tap is converted from canvas to box coordinates before becoming percent.
            const QPointF tap = *m_tap - QPointF(m_box.topLeft());
            m_tap.reset();
            const QPointF percent = LabelPlacement::tapToPercent(tap, m_box.size());
            // addNewLabel selects the new label and rebuilds both the chips and the side panel.
            m_editor->addNewLabel(percent.x(), percent.y());
        }
    }

private:
    struct Drag {
        int index;
        QPointF startScreen;
        QPointF startPercent;
    };

    SvgLabelEditorDialog* m_editor;
    ThemedLabel* m_hint;
    FigureView* m_figure;
    QRect m_frame;
    QRect m_box;
    QList<LabelChip*> m_chips;
    std::optional<Drag> m_drag;
    std::optional<QPointF> m_tap;
};

// One colour of the palette: a 32-pixel circle, ringed in white with an
// indigo glow when it is the label's colour.
class PaletteSwatch : public QAbstractButton {
public:
    PaletteSwatch(const QString& hex, QWidget* parent) : QAbstractButton(parent), m_hex(hex)
    {
        // 40 pixels leaves 4 around the 32-pixel circle for the glow.
        setFixedSize(40, 40);   // the circle and room for its glow
        setCursor(Qt::PointingHandCursor);
        // The object name drops the '#': "#6366F1" becomes "swatch_6366F1".
        setObjectName(QStringLiteral("swatch_") + hex.mid(1));
    }

    const QString& hex() const { return m_hex; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        setProperty("chosen", chosen);   // for tests and accessibility tools
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(4, 4, 32, 32);
        if (m_chosen) {
            // Four discs from 4 pixels out to 1 pixel out, with opacity 0.1, 0.125, about 0.167
            // and 0.25. Stacked, they brighten toward the circle.
            for (int i = 4; i >= 1; --i) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(withOpacity(primary, 0.5 / (i + 1)));
                painter.drawEllipse(circle.adjusted(-i, -i, i, i));
            }
        }
        painter.setBrush(FigureLabel::parseHexColor(m_hex));
        const QColor ring = ThemeContextExtension(this).textColor();
        if (m_chosen)
            painter.setPen(QPen(ring, 2.5));
        else
            painter.setPen(QPen(withOpacity(ring, 0.2), 1));
        // Inset by half the pen width (2.5 / 2 or 1 / 2), so the ring stays inside the 32-pixel
        // circle.
        const qreal inset = m_chosen ? 1.25 : 0.5;
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    }

private:
    QString m_hex;
    bool m_chosen = false;
};

// The palette's circles in a wrapping row, 8 pixels apart both ways.
class PaletteRow : public QWidget {
public:
    explicit PaletteRow(QWidget* parent = nullptr) : QWidget(parent)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void add(PaletteSwatch* swatch)
    {
        swatch->setParent(this);
        m_swatches.append(swatch);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layOut(width, false); }
    // 200 = five 32-pixel circles, four 8-pixel gaps and 8 spare. At that width layOut puts five
    // swatches in a row, so the ten palette colours take two rows, 80 high.
    QSize sizeHint() const override { return {5 * 32 + 4 * 8 + 8, heightForWidth(5 * 32 + 4 * 8 + 8)}; }

protected:
    void resizeEvent(QResizeEvent*) override { layOut(width(), true); }

private:
    // Circles are 32 wide inside 40-pixel buttons: buttons overlap by 8 so
    // that the circles stand 8 apart.
    int layOut(int width, bool apply) const
    {
        // x and y are the circle's top-left within the row, not the button's; each slot is 40
        // wide.
        int x = 0, y = 0;
        for (PaletteSwatch* swatch : m_swatches) {
            // Wraps when the next circle would not fit. The first swatch of a row is always
            // placed, even in a width narrower than 32.
            if (x > 0 && x + 32 > width) {
                x = 0;
                y += 40;
            }
            if (apply)
                swatch->move(x - 4, y - 4 + 4);
            x += 40;
        }
        // The height runs to the bottom of the last row; an empty row has height 0.
        return m_swatches.isEmpty() ? 0 : y + 40;
    }

    QList<PaletteSwatch*> m_swatches;
};

const QList<SvgLabelEditorDialog::PaletteEntry>& SvgLabelEditorDialog::palette()
{
    // Built once. Each hex string both names its swatch and is written into a label's colour.
    static const QList<PaletteEntry> entries = {
        {QStringLiteral("White"), QStringLiteral("#FFFFFF")},  {QStringLiteral("Black"), QStringLiteral("#000000")},
        {QStringLiteral("Indigo"), QStringLiteral("#6366F1")}, {QStringLiteral("Emerald"), QStringLiteral("#10B981")},
        {QStringLiteral("Amber"), QStringLiteral("#F59E0B")},  {QStringLiteral("Red"), QStringLiteral("#EF4444")},
        {QStringLiteral("Blue"), QStringLiteral("#3B82F6")},   {QStringLiteral("Violet"), QStringLiteral("#8B5CF6")},
        {QStringLiteral("Teal"), QStringLiteral("#14B8A6")},   {QStringLiteral("Pink"), QStringLiteral("#EC4899")},
    };
    return entries;
}

SvgLabelEditorDialog::SvgLabelEditorDialog(const QString& questionImage, bool isSvg, const QList<FigureLabel>& svgLabels, qreal,
                                           QWidget* parent)
    : QWidget(parent)
{
    // The figure box is always 4:3, whatever ratio the caller names.
    AppTheme::applyTo(this, AppTheme::darkTheme());
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);

    m_labels = svgLabels;
    // The first label starts selected when there are any labels.
    if (!m_labels.isEmpty())
        m_selected = 0;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* titleBar = new QWidget;
    titleBar->setFixedHeight(titleBarHeight);
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(Spacing::xs, 0, Spacing::sm, 0);
    auto* back = new IconButton(AppIcon::arrowBack);
    back->setObjectName(QStringLiteral("back"));
    // Back pops without a result, so the caller gets no edited labels; only Done returns them.
    connect(back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });
    auto* title = new QLabel(QStringLiteral("SVG Label Editor"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(FontTokens::dialogTitleSemiBold));
    Look::setTextColor(title, ThemeContextExtension(this).textColor());
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("done"));
    done->setFlat(true);
    done->setCursor(Qt::PointingHandCursor);
    done->setFont(AppFonts::font(TextRole::button));
    Look::setButton(done, ButtonVariant::text, ButtonShape::panel, Accent::secondary);
    connect(done, &QPushButton::clicked, this, &SvgLabelEditorDialog::finish);
    titleRow->addWidget(back);
    titleRow->addSpacing(Spacing::xs);
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(done);
    page->addWidget(titleBar);

    m_body = new QBoxLayout(QBoxLayout::LeftToRight);
    m_body->setSpacing(0);
    m_canvas = new LabelCanvas(this, questionImage, isSvg);
    m_canvas->setObjectName(QStringLiteral("figurePanel"));
    m_side = new QScrollArea;
    m_side->setObjectName(QStringLiteral("sidePanel"));
    m_side->setWidgetResizable(true);
    m_side->setFrameShape(QFrame::NoFrame);
    m_side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(m_side, Surface::sidePanel);
    // The figure panel gets three parts of the space, the side panel two.
    m_body->addWidget(m_canvas, 3);
    m_body->addWidget(m_side, 2);
    page->addLayout(m_body, 1);

    rebuildSidePanel();
}

QRect SvgLabelEditorDialog::figureBox() const { return m_canvas->box(); }

QWidget* SvgLabelEditorDialog::figurePanel() const { return m_canvas; }

QList<QRect> SvgLabelEditorDialog::labelFrames() const
{
    QList<QRect> frames;
    for (LabelChip* chip : m_canvas->chips())
        frames.append(chip->geometry());
    return frames;
}

void SvgLabelEditorDialog::resizeEvent(QResizeEvent* event)
{
    // The direction is set before the base handler runs: side by side when wider than tall,
    // stacked otherwise.
    m_body->setDirection(width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

void SvgLabelEditorDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        Navigator::of(this).pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The labels travel as a QVariant result of the pop.
void SvgLabelEditorDialog::finish() { Navigator::of(this).pop(QVariant::fromValue(m_labels)); }

void SvgLabelEditorDialog::addNewLabel(qreal x, qreal y)
{
    m_labels.append(FigureLabel::create(x, y, QDateTime::currentMSecsSinceEpoch()));
    // The new label becomes the selected one, so its controls show in the rebuilt side panel.
    m_selected = int(m_labels.size()) - 1;
    m_canvas->rebuild();
    rebuildSidePanel();
}

void SvgLabelEditorDialog::deleteSelectedLabel()
{
    // A missing or out-of-range selection deletes nothing.
    if (!m_selected || *m_selected < 0 || *m_selected >= m_labels.size())
        return;
    m_labels.removeAt(*m_selected);
    // After a delete the selection goes to the first remaining label, or to none when the list is
    // empty.
    m_selected = m_labels.isEmpty() ? std::nullopt : std::optional<int>(0);
    m_canvas->rebuild();
    rebuildSidePanel();
}

void SvgLabelEditorDialog::selectLabel(std::optional<int> index)
{
    // An out-of-range index deselects. Selecting what is already selected rebuilds nothing.
    if (index && (*index < 0 || *index >= m_labels.size()))
        index.reset();
    if (index == m_selected)
        return;
    m_selected = index;
    m_canvas->rebuild();
    rebuildSidePanel();
}

// Out-of-range indices are ignored. A move only re-places the chips and refreshes the readouts, so
// the chip widgets and side panel widgets stay the same through a drag.
void SvgLabelEditorDialog::moveLabel(int index, const QPointF& percent)
{
    if (index < 0 || index >= m_labels.size())
        return;
    m_labels[index].setPosition(percent.x(), percent.y());
    m_canvas->place();
    refreshReadouts();
}

void SvgLabelEditorDialog::editSelected(const std::function<void(FigureLabel&)>& edit)
{
    if (!m_selected)
        return;
    // The edit runs in place on the selected label. Chips are rebuilt because text, size, weight
    // or colour can change their look and size. The side panel is only refreshed, so the field
    // being typed in is not replaced.
    edit(m_labels[*m_selected]);
    m_canvas->rebuild();
    refreshReadouts();
}

void SvgLabelEditorDialog::rebuildSidePanel()
{
    // Deleting the old content deletes its child widgets too. The pointers are cleared so
    // refreshReadouts never reaches a deleted control.
    delete m_sideContent;
    m_heading = nullptr;
    m_textField = nullptr;
    m_xPos = m_yPos = m_fontSize = nullptr;
    m_slider = nullptr;
    m_alignment = nullptr;
    m_weight = nullptr;
    m_swatches.clear();

    m_sideContent = new QWidget;
    m_sideContent->setObjectName(QStringLiteral("sideContent"));
    Look::setSurface(m_sideContent, Surface::clear);
    auto* column = new QVBoxLayout(m_sideContent);
    column->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    column->setSpacing(0);

    // With nothing selected, only the hint is shown and the readout pointers stay null, so
    // refreshReadouts returns early.
    if (!m_selected) {
        auto* empty = new QLabel(QStringLiteral("Select a label or tap the canvas to add one"));
        empty->setObjectName(QStringLiteral("emptyHint"));
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        QFont font = AppFonts::font(TextRole::body);
        font.setItalic(true);
        empty->setFont(font);
        Look::setTextColor(empty, ThemeContextExtension(this).textColor54());
        column->addStretch();
        column->addWidget(empty);
        column->addStretch();
        m_side->setWidget(m_sideContent);
        return;
    }

    const int index = *m_selected;
    const FigureLabel& selected = m_labels.at(index);
    const QColor captionColor = ThemeContextExtension(this).textColor70();
    // The caption colour is captured by reference, which holds only while this function runs.
    const auto caption = [&captionColor](const QString& text) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);   // shows values of the label record as sent
        label->setWordWrap(true);
        label->setFont(AppFonts::font(FontTokens::detailMedium));
        Look::setTextColor(label, captionColor);
        return label;
    };

    auto* headingRow = new QHBoxLayout;
    m_heading = new QLabel(QStringLiteral("Edit Label (%1)").arg(index + 1));
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setFont(AppFonts::font(TextRole::heading));
    Look::setTextColor(m_heading, ThemeContextExtension(this).textColor());
    auto* remove = new IconButton(AppIcon::deleteForever);
    remove->setIconColor(AppColors::error);
    remove->setObjectName(QStringLiteral("deleteLabel"));
    remove->setToolTip(QStringLiteral("Delete label"));
    connect(remove, &QAbstractButton::clicked, this, &SvgLabelEditorDialog::deleteSelectedLabel);
    headingRow->addWidget(m_heading, 1);
    headingRow->addWidget(remove);
    column->addLayout(headingRow);
    column->addSpacing(Spacing::xs);
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    Look::setSurface(divider, Surface::divider);
    column->addWidget(divider);
    column->addSpacing(Spacing::md);

    column->addWidget(caption(QStringLiteral("Label Text (supports LaTeX like $x$, $\\theta$)")));
    column->addSpacing(Spacing::xs);
    m_textField = new TextField(QString());
    m_textField->setObjectName(QStringLiteral("text_key_%1").arg(index));
    // The text is set before the signal is connected, so filling the field makes no edit.
    m_textField->setText(selected.labelText());
    // Each change to the text is written into the selected label at once.
    connect(m_textField, &TextField::textChanged, this,
            [this](const QString& text) { editSelected([&text](FigureLabel& edited) { edited.setLabelText(text); }); });
    column->addWidget(m_textField);
    column->addSpacing(Spacing::md);

    auto* positions = new QHBoxLayout;
    m_xPos = caption(QString());
    m_xPos->setObjectName(QStringLiteral("xPos"));
    m_yPos = caption(QString());
    m_yPos->setObjectName(QStringLiteral("yPos"));
    positions->addWidget(m_xPos);
    positions->addWidget(m_yPos);
    column->addLayout(positions);
    column->addSpacing(Spacing::md);

    m_fontSize = caption(QString());
    m_fontSize->setObjectName(QStringLiteral("fontSize"));
    // Rich text is needed for the coloured span that refreshReadouts writes.
    m_fontSize->setTextFormat(Qt::RichText);   // our own markup around a whole number
    column->addWidget(m_fontSize);
    column->addSpacing(6);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("fontSizeSlider"));
    m_slider->setRange(minFontSize, maxFontSize);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    // Only user moves reach editSelected; the value set in refreshReadouts is blocked.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { editSelected([value](FigureLabel& edited) { edited.setFontSize(value); }); });
    column->addWidget(m_slider);
    column->addSpacing(Spacing::md);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(Spacing::md);
    auto* left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("Alignment")));
    m_alignment = new QComboBox;
    m_alignment->setObjectName(QStringLiteral("alignment"));
    m_alignment->setFixedHeight(36);
    // Each entry's data holds the alignment as stored on the label, which refreshReadouts looks up
    // with findData.
    m_alignment->addItem(QStringLiteral("Left"), QStringLiteral("left"));
    m_alignment->addItem(QStringLiteral("Center"), QStringLiteral("center"));
    m_alignment->addItem(QStringLiteral("Right"), QStringLiteral("right"));
    // activated fires only on a user choice, not on setCurrentIndex, so showing the current
    // alignment makes no edit.
    connect(m_alignment, &QComboBox::activated, this,
            [this](int entry) {
                const QString alignment = m_alignment->itemData(entry).toString();
                editSelected([&alignment](FigureLabel& edited) { edited.setAlignment(alignment); });
            });
    left->addWidget(m_alignment);
    auto* right = new QVBoxLayout;
    right->addWidget(caption(QStringLiteral("Font Weight")));
    m_weight = new QPushButton;
    m_weight->setObjectName(QStringLiteral("fontWeight"));
    m_weight->setCursor(Qt::PointingHandCursor);
    m_weight->setFixedHeight(36);
    connect(m_weight, &QPushButton::clicked, this, [this] {
        // Each click flips the label between bold and normal.
        editSelected([](FigureLabel& edited) { edited.setBold(!edited.isBold()); });
    });
    right->addWidget(m_weight);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns);
    column->addSpacing(Spacing::md);

    column->addWidget(caption(QStringLiteral("Text Color")));
    column->addSpacing(Spacing::xs);
    auto* row = new PaletteRow;
    row->setObjectName(QStringLiteral("palette"));
    for (const PaletteEntry& entry : palette()) {
        auto* swatch = new PaletteSwatch(entry.hex, row);
        swatch->setToolTip(QString());
        connect(swatch, &QAbstractButton::clicked, this,
                [this, hex = entry.hex] { editSelected([&hex](FigureLabel& edited) { edited.setColor(hex); }); });
        row->add(swatch);
        m_swatches.append(swatch);
    }
    column->addWidget(row);
    column->addStretch();

    m_side->setWidget(m_sideContent);
    // Fills the new controls with the selected label's values.
    refreshReadouts();
}

void SvgLabelEditorDialog::refreshReadouts()
{
    // Returns early when nothing is selected or the panel shows only the hint.
    if (!m_selected || !m_xPos)
        return;
    const FigureLabel& label = m_labels.at(*m_selected);
    // Positions as stored: "30" as the server sent it, "37.5" or "50.0" as the editor writes them.
    m_xPos->setText(QStringLiteral("X Pos: %1%").arg(label.storedX()));
    m_yPos->setText(QStringLiteral("Y Pos: %1%").arg(label.storedY()));

    // Both the readout and the slider use the size truncated toward zero: 14.9 shows as "14pt".
    const qreal size = label.fontSize();
    // The size in the accent indigo.
    m_fontSize->setText(QStringLiteral("Font Size: <span style=\"color:%1; font-weight:600\">%2pt</span>")
                            .arg(primary.name(), QString::number(qint64(std::trunc(size)))));
    {
        // Blocked so that setting the slider does not come back as an edit.
        const QSignalBlocker blocker(m_slider);
        // Clamped into the slider's 10–32 range: a stored 40 puts the slider at 32 while the label
        // keeps 40.
        m_slider->setValue(qBound(minFontSize, int(std::trunc(size)), maxFontSize));
    }
    {
        const QSignalBlocker blocker(m_alignment);
        const int entry = m_alignment->findData(label.alignment());
        m_alignment->setCurrentIndex(entry >= 0 ? entry : 1);   // anything else acts as centre
    }
    const bool bold = label.isBold();
    m_weight->setText(bold ? QStringLiteral("Bold") : QStringLiteral("Normal"));
    // The accent when bold, the dark field colour otherwise.
    Look::setButton(m_weight, ButtonVariant::filled, ButtonShape::panel, bold ? Accent::primary : Accent::slate);
    const QString color = label.color().value_or(QString());
    // Swatches match by exact, case-sensitive string, so a colour written in another case marks
    // none.
    for (PaletteSwatch* swatch : std::as_const(m_swatches))
        swatch->setChosen(swatch->hex() == color);
}
