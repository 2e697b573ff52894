/*
 * Builds the writing pad's toolbar and keeps it in step with a WritingPadController. Each button
 * or menu entry calls a controller slot. refresh runs on the controller's changed signal and reads
 * the state back to mark the current tool, swatch, width, background, zoom and history buttons; it
 * skips when the Shown snapshot is unchanged. The four button groups sit in a row widget inside a
 * horizontal scroll area. arrange() wraps them onto as many lines as the width allows and sets the
 * toolbar's height, rerunning on each resize. The close button lies outside the scroll area so it
 * never scrolls away, and wheel events on the viewport scroll sideways.
 */
#include "widgets/writing_pad/writing_pad_toolbar.h"

#include "widgets/icon_button.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_controls.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

struct ToolButton {
    CanvasToolMode mode;
    const char* name;
    AppIcon icon;
    const char* toolTip;
};

// refresh selects button i for the mode whose integer value is i, so this order must follow
// CanvasToolMode's values.
const ToolButton toolButtons[] = {
    {CanvasToolMode::pen, "penTool", AppIcon::pencil, "Pen Mode (Swipe 2 Fingers/Trackpad to Pan)"},
    {CanvasToolMode::eraser, "eraserTool", AppIcon::eraser, "Stroke Eraser"},
    {CanvasToolMode::tapSelect, "tapSelectTool", AppIcon::pointingHand, "Tap Line to Select, Move & Duplicate"},
    {CanvasToolMode::lasso, "lassoTool", AppIcon::lasso, "Lasso Select, Move & Duplicate Area"},
    {CanvasToolMode::pan, "panTool", AppIcon::openHand, "Pan Canvas (Hand Tool)"},
};

struct WidthChoice {
    const char* text;
    qreal width;
};

// refresh checks the entry whose width equals the controller's exactly; any other width leaves
// none checked.
const WidthChoice widthChoices[] = {
    {"Fine (2px)", 2},
    {"Medium (4px)", 4},
    {"Thick (8px)", 8},
    {"Marker (14px)", 14},
};

struct BackgroundChoice {
    const char* text;
    CanvasBgMode mode;
    AppIcon icon;
};

// Each action stores its mode as an int in its data, and iconFor picks the button's icon from this
// table.
const BackgroundChoice backgroundChoices[] = {
    {"\U0001F4D0 Math Grid", CanvasBgMode::grid, AppIcon::gridPage},
    {"\U0001F4DD Ruled Lines", CanvasBgMode::ruled, AppIcon::ruledPage},
    {"\U0001F4C4 Blank Canvas", CanvasBgMode::blank, AppIcon::blankPage},
};

AppIcon iconFor(CanvasBgMode mode)
{
    for (const BackgroundChoice& choice : backgroundChoices) {
        if (choice.mode == mode)
            return choice.icon;
    }
    // A mode missing from the table falls back to the grid icon.
    return AppIcon::gridPage;
}

// The rounded box that holds the tool buttons.
class ToolGroup : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(theme.textColor(), 0.08), 1));
        painter.setBrush(ThemeTokens::toolbarWash(theme));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
    }
};

void openBelow(QMenu* menu, QWidget* button)
{
    // The menu opens in screen coordinates at the button's bottom-left corner, 4 units lower.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

} // namespace

WritingPadToolbar::WritingPadToolbar(WritingPadController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_scroll(new QScrollArea(this)), m_row(new QWidget),
      m_lines(new QVBoxLayout(m_row))
{
    // This is a starting height; arrange() sets the final one for the number of lines.
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Four groups, each after the first led by a divider (hidden when it starts a line).
    auto newGroup = [this](bool divided) {
        // Each group is a widget in m_row that holds its optional divider first, then whatever the
        // caller adds to the returned row. m_groups keeps both for arrange().
        auto* group = new QWidget(m_row);
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Spacing::xxs);
        QWidget* divider = nullptr;
        if (divided) {
            divider = new PadDivider;
            row->addWidget(divider);
        }
        m_groups.append(Group{group, divider});
        return row;
    };

    // The tools.
    newGroup(false)->addWidget(buildToolGroup());

    // The colours.
    QHBoxLayout* row = newGroup(true);
    for (int i = 0; i < int(PadColors::palette.size()); ++i) {
        auto* swatch = new PadSwatch(PadColors::palette[size_t(i)]);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        // The colour is captured by value, so each swatch reports its own.
        connect(swatch, &QAbstractButton::clicked, this,
                [this, color = swatch->color()] { m_controller->pickSwatchColor(color); });
        m_swatches.append(swatch);
        row->addWidget(swatch);
    }

    // The pen's settings: stroke width and background.
    QHBoxLayout* view = newGroup(true);
    m_strokeWidth = new PadTextButton(QString());
    m_strokeWidth->setObjectName(QStringLiteral("strokeWidth"));
    m_strokeWidth->setToolTip(QStringLiteral("Stroke Thickness"));
    m_strokeWidth->setPadIcon(AppIcon::lineWeight);
    m_strokeWidth->setShowsChevron(true);
    m_strokeWidth->setMinimumTextWidth(30);
    // The menu is built only after m_strokeWidth exists because the button is its parent; the same
    // holds for the background menu.
    m_strokeWidthMenu = buildStrokeWidthMenu();
    connect(m_strokeWidth, &QAbstractButton::clicked, this, [this] { openBelow(m_strokeWidthMenu, m_strokeWidth); });
    view->addWidget(m_strokeWidth);

    m_background = new PadTextButton(QString());
    m_background->setObjectName(QStringLiteral("background"));
    m_background->setToolTip(QStringLiteral("Background Pattern"));
    m_background->setPadIcon(AppIcon::gridPage);
    m_background->setShowsChevron(true);
    m_backgroundMenu = buildBackgroundMenu();
    connect(m_background, &QAbstractButton::clicked, this, [this] { openBelow(m_backgroundMenu, m_background); });
    view->addWidget(m_background);

    // The view and the history: zoom, undo, redo and clear.
    view = newGroup(true);

    addIconButton(view, QStringLiteral("zoomOut"), AppIcon::zoomOut, QStringLiteral("Zoom Out"), &WritingPadController::zoomOut);
    m_zoomLabel = new PadTextButton(QString());
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setToolTip(QStringLiteral("Reset Center & 100% Zoom"));
    m_zoomLabel->setMinimumTextWidth(38);
    connect(m_zoomLabel, &QAbstractButton::clicked, m_controller, &WritingPadController::resetView);
    view->addWidget(m_zoomLabel);
    addIconButton(view, QStringLiteral("zoomIn"), AppIcon::zoomIn, QStringLiteral("Zoom In"), &WritingPadController::zoomIn);
    view->addWidget(new PadDivider);

    m_undo = addIconButton(view, QStringLiteral("undo"), AppIcon::undo, QStringLiteral("Undo"), &WritingPadController::undo);
    m_redo = addIconButton(view, QStringLiteral("redo"), AppIcon::redo, QStringLiteral("Redo"), &WritingPadController::redo);
    IconButton* clear = addIconButton(view, QStringLiteral("clearCanvas"), AppIcon::bin, QStringLiteral("Clear Canvas"),
                                      &WritingPadController::clearCanvas);
    clear->setIconColor(AppColors::danger);

    m_lines->setContentsMargins(12, 6, 12, 6);
    m_lines->setSpacing(0);

    // The groups flow onto as many lines as the width needs (see arrange()); a group wider than the pad
    // scrolls sideways, a thin bar showing where it is, and the wheel scrolls it too.
    m_scroll->setWidget(m_row);
    // widgetResizable lets m_row take the viewport's size, so the horizontal bar appears only when
    // a line is wider than the viewport.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Look::setSurface(m_scroll->horizontalScrollBar(), Surface::thinScrollBar);
    Look::setSurface(m_scroll, Surface::clear);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    // This filter on the viewport is what turns wheel turns into sideways scrolling.
    m_scroll->viewport()->installEventFilter(this);

    // Close stays in view, whatever the width.
    auto* close = new IconButton(AppIcon::cross, IconButton::toolbar, QStringLiteral("Close Writing Screen"));
    close->setObjectName(QStringLiteral("closePad"));
    connect(close, &QAbstractButton::clicked, this, &WritingPadToolbar::closeRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 12, 1);
    layout->setSpacing(Spacing::xs);
    layout->addWidget(m_scroll, 1);
    // Top alignment keeps close on the first line when the groups wrap.
    layout->addWidget(close, 0, Qt::AlignTop);
    // m_close must be set before arrange(), which reads its width. Forcing builds the lines on
    // this first run.
    m_close = close;
    arrange(true);

    connect(controller, &WritingPadController::changed, this, &WritingPadToolbar::refresh);
    // Running refresh once here makes the buttons show the state before the first change.
    refresh();
}

int WritingPadToolbar::lineCount() const { return m_lineCount; }

void WritingPadToolbar::arrange(bool force)
{
    const QMargins margins = m_lines->contentsMargins();
    // The room for groups: the toolbar's width less the close button, the spacing before it, the
    // right margin and the lines' own side margins.
    const int available = width() - m_close->sizeHint().width() - layout()->spacing() - layout()->contentsMargins().right()
        - margins.left() - margins.right();
    // Each group on the current line while it fits, else on a new line.
    QList<int> firstOfLine;   // for each group, whether it starts a line (1) or not (0)
    int used = 0;
    int lines = 0;
    for (const Group& group : std::as_const(m_groups)) {
        // A divider costs its width plus the group spacing. bare is the group's width without it,
        // and the divider is taken off only while it is shown, since only then is it in the size
        // hint.
        const int divider = group.divider ? group.divider->sizeHint().width() + Spacing::xxs : 0;
        const int bare = group.widget->sizeHint().width() - (group.divider && group.divider->isHidden() ? 0 : divider);
        // With dividers of 9 and room for 500, groups of 200, 180, 150 and 260 give one line of
        // 200 + 9 + 180 = 389. Adding 9 + 150 would make 548, so the next line holds 150 + 9 + 260
        // = 419, and firstOfLine is 1, 0, 1, 0.
        const bool starts = lines == 0 || used + divider + bare > available;
        firstOfLine.append(starts ? 1 : 0);
        if (starts) {
            ++lines;
            used = bare;
        } else {
            used += divider + bare;
        }
    }
    if (!force && firstOfLine == m_firstOfLine)
        return;
    m_firstOfLine = firstOfLine;
    m_lineCount = lines;
    // Deleting the layout items drops the old line layouts. The group widgets stay children of
    // m_row and are added again below.
    while (m_lines->count() > 0)
        delete m_lines->takeAt(0);
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < m_groups.size(); ++i) {
        // The first group always starts a line, so line is set before any widget is added to it.
        if (firstOfLine.at(i)) {
            if (line)
                line->addStretch(1);
            line = new QHBoxLayout;
            line->setSpacing(Spacing::xxs);
            m_lines->addLayout(line);
        }
        if (m_groups.at(i).divider)
            m_groups.at(i).divider->setVisible(!firstOfLine.at(i));
        line->addWidget(m_groups.at(i).widget);
    }
    line->addStretch(1);
    // Each extra line adds barHeight - 12, so two lines are 2 * barHeight - 12 high; close keeps a
    // single line's height.
    setFixedHeight(barHeight + (lines - 1) * (barHeight - 12));
    m_close->setFixedHeight(barHeight - 1);
}

void WritingPadToolbar::resizeEvent(QResizeEvent* event)
{
    // Without force, arrange rebuilds only when the wrap changes.
    arrange(false);
    QWidget::resizeEvent(event);
}

QWidget* WritingPadToolbar::buildToolGroup()
{
    auto* group = new ToolGroup;
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    for (const ToolButton& tool : toolButtons) {
        auto* button = new IconButton(tool.icon, IconButton::toolbar, QString::fromUtf8(tool.toolTip));
        button->setObjectName(QLatin1String(tool.name));
        connect(button, &QAbstractButton::clicked, this, [this, mode = tool.mode] { m_controller->setToolMode(mode); });
        m_toolButtons.append(button);
        layout->addWidget(button);
    }
    return group;
}

QMenu* WritingPadToolbar::buildStrokeWidthMenu()
{
    auto* menu = new QMenu(m_strokeWidth);
    menu->setObjectName(QStringLiteral("strokeWidthMenu"));
    menu->setFont(AppFonts::font(TextRole::body));
    auto* group = new QActionGroup(menu);
    // ExclusiveOptional keeps at most one width checked while allowing none, for a width not in
    // the list.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const WidthChoice& choice : widthChoices) {
        QAction* action = menu->addAction(QString::fromUtf8(choice.text));
        action->setCheckable(true);
        action->setData(choice.width);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, width = choice.width] { m_controller->setStrokeWidth(width); });
    }
    return menu;
}

QMenu* WritingPadToolbar::buildBackgroundMenu()
{
    auto* menu = new QMenu(m_background);
    menu->setObjectName(QStringLiteral("backgroundMenu"));
    menu->setFont(AppFonts::font(TextRole::body));
    // The default exclusive group unchecks the other backgrounds when one is checked.
    auto* group = new QActionGroup(menu);
    for (const BackgroundChoice& choice : backgroundChoices) {
        QAction* action = menu->addAction(QString::fromUtf8(choice.text));
        action->setCheckable(true);
        action->setData(int(choice.mode));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode = choice.mode] { m_controller->setBgMode(mode); });
    }
    return menu;
}

IconButton* WritingPadToolbar::addIconButton(QHBoxLayout* row, const QString& name, AppIcon icon, const QString& toolTip,
                                             void (WritingPadController::*action)())
{
    auto* button = new IconButton(icon, IconButton::toolbar, toolTip);
    button->setObjectName(name);
    // The click goes straight to the controller slot passed as a member pointer. The button is
    // returned so callers can keep it or recolour it.
    connect(button, &QAbstractButton::clicked, m_controller, action);
    row->addWidget(button);
    return button;
}

void WritingPadToolbar::refresh()
{
    const WritingPadController& pad = *m_controller;
    const Shown shown{pad.toolMode(), pad.penColor(), pad.strokeWidth(), pad.bgMode(),
                      pad.zoomPercent(), pad.canUndo(), pad.canRedo()};
    if (m_shown == shown)
        return;
    m_shown = shown;

    for (int i = 0; i < m_toolButtons.size(); ++i)
        m_toolButtons[i]->setSelected(int(pad.toolMode()) == i);
    for (PadSwatch* swatch : std::as_const(m_swatches))
        swatch->setMarked(pad.isSwatchMarked(swatch->color()));

    m_strokeWidth->setText(pad.strokeWidthText());
    for (QAction* action : m_strokeWidthMenu->actions())
        action->setChecked(action->data().toReal() == pad.strokeWidth());

    m_background->setPadIcon(iconFor(pad.bgMode()));
    for (QAction* action : m_backgroundMenu->actions())
        action->setChecked(action->data().toInt() == int(pad.bgMode()));

    m_zoomLabel->setText(pad.zoomText());
    m_undo->setEnabled(pad.canUndo());
    m_redo->setEnabled(pad.canRedo());
}

bool WritingPadToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The pixel delta is used when the device gives one. Otherwise the angle delta, in eighths
        // of a degree, is quartered, so one 120-unit notch moves 30 pixels.
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 4 : wheel->pixelDelta();
        // The larger axis wins, so an ordinary vertical wheel scrolls the row sideways.
        const int travel = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
        QScrollBar* bar = m_scroll->horizontalScrollBar();
        // Returning true keeps the scroll area from also handling the event.
        bar->setValue(bar->value() - travel);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void WritingPadToolbar::paintEvent(QPaintEvent*)
{
    // A hairline between the toolbar and the drawing area.
    QPainter painter(this);
    // The line takes the bottom row, which the layout's bottom margin of 1 leaves clear, at 8% of
    // the text colour.
    painter.fillRect(QRectF(0, QWidget::height() - 1, width(), 1),
                     withOpacity(ThemeContextExtension(this).textColor(), 0.08));
}
