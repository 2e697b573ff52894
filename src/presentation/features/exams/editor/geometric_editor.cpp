/*
 * Edits a geometric question's points and solution connections through a shared
 * QuestionEditorModel. GeometryCanvas shows the figure in a 4:3 box and turns a left click
 * released inside the box into placeNode. It hosts a PointLayer that redraws whenever nodesChanged
 * fires. GeometricEditor lays out the canvas, a card per point and per connection (built in slices
 * by SliceLoader), the line-count picker and the hide toggle, and each control writes straight
 * back to the model by index. All connection drop-downs share one item model of point names. On
 * nodesChanged, refreshConnectionNames renames those items and the point badges in place, without
 * rebuilding the cards.
 */
#include "presentation/features/exams/editor/geometric_editor.h"

#include "widgets/toggle_switch.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/svg_label_overlay.h"
#include "widgets/slice_loader.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The points, painted over the figure.
class PointLayer : public QWidget {
public:
    PointLayer(QuestionEditorModel& model, GeometryCanvas* canvas) : QWidget(canvas), m_model(model), m_canvas(canvas)
    {
        // The layer covers the whole canvas, so it must let mouse events pass through, or it would
        // take every click meant for placing points.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = m_canvas->box();
        const bool hidden = m_model.hideGeometryNodes();
        painter.setFont(AppFonts::font(FontTokens::pointName));
        for (const GeometryNode& node : m_model.geometryNodes()) {
            // Node coordinates are percent of the box. Example: x 50 and y 25 on a 400 x 300 box
            // at (14, 14) give a centre at (214, 89).
            const QPointF centre(box.left() + node.x() / 100 * box.width(), box.top() + node.y() / 100 * box.height());
            // A 24-pixel circle reaches 12 pixels past a point at the box's edge, and its shadow,
            // 1.5 pixels lower, reaches 13.5. Both stay inside the 14-pixel overhang.
            const QRectF circle(centre - QPointF(12, 12), QSizeF(24, 24));
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(AppColors::shadow, 0.25));
            painter.drawEllipse(circle.translated(0, 1.5));
            const QColor fill = node.isFixed() ? EditorLook::fixedPoint : EditorLook::targetPoint;
            // Hidden points are drawn faint rather than left out, so the author can still see and
            // label them.
            painter.setBrush(withOpacity(fill, hidden ? 0.35 : 0.85));
            painter.setPen(QPen(withOpacity(AppColors::white, hidden ? 0.54 : 1.0), 1.5));
            painter.drawEllipse(circle);
            // White reads on both the blue and the dark circles, in either theme.
            painter.setPen(AppColors::onAccent);
            painter.drawText(circle, Qt::AlignCenter, node.label());
        }
    }

private:
    QuestionEditorModel& m_model;
    GeometryCanvas* m_canvas;
};

// The widget's current font made bold, with the text shown as plain text.
QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

GeometryCanvas::GeometryCanvas(QuestionEditorModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_points(new PointLayer(model, this))
{
    setObjectName(QStringLiteral("geometryCanvas"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width makes the layout ask heightForWidth, which keeps the box at 4:3 as the
    // width changes.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // At most maxBoxHeight high, so the whole canvas fits in a window of 1280 x 800 (its width follows).
    setMaximumWidth(qRound(maxBoxHeight / 0.75) + 2 * overhang);
    setCursor(Qt::CrossCursor);
    if (!m_model.questionImage().isEmpty()) {
        m_figure = renderImageOrSvg(m_model.questionImage(), m_model.isSvg(), this, FigureView::editorLook());
        // The point layer was created first, in the initializer list, so the figure would
        // otherwise lie on top of it. lower() moves the figure beneath the points.
        m_figure->lower();
    }
    // qOverload<> picks QWidget's update() without arguments from among its overloads.
    connect(&m_model, &QuestionEditorModel::nodesChanged, m_points, qOverload<>(&QWidget::update));
}

QRect GeometryCanvas::box() const { return rect().adjusted(overhang, overhang, -overhang, -overhang); }

int GeometryCanvas::heightForWidth(int width) const
{
    width = qMin(width, maximumWidth());   // a layout may ask for a width beyond the cap
    // Example: a width of 700 is capped at 588, giving (588 - 28) * 0.75 + 28 = 448.
    return qRound((width - 2 * overhang) * 0.75) + 2 * overhang;
}

// The hinted width of 640 is over the 588 cap, so the hint is 640 x 448.
QSize GeometryCanvas::sizeHint() const { return {640, heightForWidth(640)}; }

void GeometryCanvas::resizeEvent(QResizeEvent*)
{
    // The figure fills only the box, while the point layer covers the whole widget so that circles
    // can spill into the overhang.
    if (m_figure)
        m_figure->setGeometry(box());
    m_points->setGeometry(rect());
}

void GeometryCanvas::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is grown by half a pixel, so its 1-pixel line runs just outside the box, around
    // the figure.
    const QRectF frame = QRectF(box()).adjusted(-0.5, -0.5, 0.5, 0.5);
    painter.setPen(QPen(withOpacity(theme.textColor(), 0.18), 1));
    painter.setBrush(withOpacity(theme.textColor(), 0.03));
    painter.drawRoundedRect(frame, Radius::sm, Radius::sm);
    if (m_model.questionImage().isEmpty()) {
        painter.setPen(theme.textColor60());
        painter.drawText(box(), Qt::AlignCenter, QStringLiteral("Upload background image/diagram\nto enable tapping points"));
    }
}

void GeometryCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QRect area = box();
    // Only a left-button release inside the box counts. Clicks in the overhang and other buttons
    // are ignored.
    if (event->button() != Qt::LeftButton || !area.contains(event->position().toPoint()))
        return;
    // The model receives the position relative to the box's top-left corner, together with the box
    // size to scale it by.
    m_model.placeNode(event->position() - QPointF(area.topLeft()), QSizeF(area.size()));
}

GeometricEditor::GeometricEditor(QuestionEditorModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_nodeNames(new QStandardItemModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(EditorLook::heading(QStringLiteral("Canvas Snapping Nodes Config:")));
    layout->addWidget(EditorLook::note(
        QStringLiteral("Upload a background image first, then tap on the preview box to place snapping points. You can "
                       "label vertices (e.g. A, B, C) and toggle whether they are blue fixed points or black targets.")));
    layout->addWidget(new GeometryCanvas(model, this), 0, Qt::AlignHCenter);

    // Used here only for the point count and the names. The slice builders read the model again by
    // index, so a card built later shows the point's current data.
    const QList<GeometryNode>& nodes = model.geometryNodes();
    if (!nodes.isEmpty())
        layout->addWidget(EditorLook::heading(QStringLiteral("Nodes Coordinates & Settings:")));
    // The point and connection cards come in slices as the page scrolls: a
    // question of thousands of points builds what is seen.
    auto* nodeRows = new SliceLoader(layout, int(nodes.size()), [this](int i) -> QWidget* {
        const GeometryNode& node = m_model.geometryNodes()[i];
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("nodeCard"));
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* badge = EditorLook::badge(node.label(),
                                        node.isFixed() ? EditorLook::fixedPoint : withOpacity(EditorLook::targetPoint, 0.54), 24);
        row->addWidget(badge);
        // refreshConnectionNames sets the text of m_nodeBadges[i] from nodes[i], pairing badges
        // with points in the order they were appended here.
        m_nodeBadges.append(badge);
        auto* label = new TextField(QStringLiteral("Label"));
        label->setObjectName(QStringLiteral("nodeLabel"));
        label->setText(node.label());
        // The lambda captures the index, not the point's id, so each edit writes to position i of
        // the model's list.
        connect(label, &TextField::textChanged, this, [this, i](const QString& text) { m_model.setNodeLabel(i, text); });
        row->addWidget(label, 1);
        row->addWidget(new QLabel(QStringLiteral("Fixed (Blue)")));
        auto* fixed = new ToggleSwitch(ToggleSwitch::Style::slim);
        fixed->setObjectName(QStringLiteral("nodeFixed"));
        // The state is set before the toggled connection is made, so loading the current value
        // does not write it back to the model.
        fixed->setChecked(node.isFixed());
        connect(fixed, &QAbstractButton::toggled, this, [this, i](bool on) { m_model.setNodeFixed(i, on); });
        row->addWidget(fixed);
        auto* remove = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete point"));
        remove->setObjectName(QStringLiteral("removeNode"));
        connect(remove, &QToolButton::clicked, this, [this, i] { m_model.removeNode(i); });
        row->addWidget(remove);
        card->body()->addLayout(row);
        return card;
    });
    nodeRows->setObjectName(QStringLiteral("entryRows"));


    auto* linesCaption = new QLabel(QStringLiteral("Movable Lines Count"));
    layout->addWidget(linesCaption);
    auto* lines = new QComboBox;
    lines->setObjectName(QStringLiteral("linesCount"));
    lines->addItem(QStringLiteral("1 Movable Line Segment"), 1);
    lines->addItem(QStringLiteral("2 Movable Line Segments"), 2);
    // A saved count other than 1 or 2 gets its own item so that findData can select it. Example: a
    // count of 3 adds "3 Movable Line Segments".
    if (model.geometryLinesCount() != 1 && model.geometryLinesCount() != 2)
        lines->addItem(QString::number(model.geometryLinesCount()) + QStringLiteral(" Movable Line Segments"), model.geometryLinesCount());
    lines->setCurrentIndex(lines->findData(model.geometryLinesCount()));
    // activated fires only on a user's choice, so the setCurrentIndex call above does not write
    // back to the model.
    connect(lines, &QComboBox::activated, this, [this, lines](int index) { m_model.setGeometryLinesCount(lines->itemData(index).toInt()); });
    layout->addWidget(lines);

    auto* hideRow = new QHBoxLayout;
    auto* hideText = new QVBoxLayout;
    hideText->addWidget(boldLabel(QStringLiteral("Hide Geometry Nodes (Use SVG background dots)")));
    hideText->addWidget(EditorLook::note(
        QStringLiteral("Draggable endpoints will still snap, but the overlay circles will be invisible so the student only "
                       "sees the SVG background dots.")));
    hideRow->addLayout(hideText, 1);
    auto* hide = new ToggleSwitch(ToggleSwitch::Style::slim);
    hide->setObjectName(QStringLiteral("hideNodes"));
    // Set before connecting, for the same reason as the point's Fixed switch.
    hide->setChecked(model.hideGeometryNodes());
    connect(hide, &QAbstractButton::toggled, this, [this](bool on) { m_model.setHideGeometryNodes(on); });
    hideRow->addWidget(hide, 0, Qt::AlignVCenter);
    layout->addLayout(hideRow);

    auto* add = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Connection"));
    add->setObjectName(QStringLiteral("addConnection"));
    connect(add, &QPushButton::clicked, this, [this] { m_model.addConnection(); });
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Correct Answer Connections (Solution):"), add));
    layout->addWidget(EditorLook::note(QStringLiteral(
        "Specify the exact line connections the student must build to earn points. (e.g. Node A connects to Node C).")));

    const QStringList& connections = model.geometryConnections();
    if (connections.isEmpty()) {
        // This empty-state card is chosen once, when the section is built.
        auto* empty = new EditorCard;
        auto* text = new QLabel(QStringLiteral("No solution connections added yet. Click Add Connection."));
        text->setAlignment(Qt::AlignCenter);
        empty->body()->addWidget(text);
        layout->addWidget(empty);
    }
    // Every drop-down lists the points from one model.
    for (const GeometryNode& node : nodes) {
        // The item's text is the point's display name and its UserRole data is the point's id. The
        // drop-downs select and report points by this id.
        auto* item = new QStandardItem(node.displayName());
        item->setData(node.id(), Qt::UserRole);
        m_nodeNames->appendRow(item);
    }
    auto* connectionRows = new SliceLoader(layout, int(connections.size()), [this](int i) -> QWidget* {
        // shownConnectionEnds replaces an end that names no point with the first or second point.
        // If the id is still missing, findData returns -1 and the box shows no selection.
        const auto [first, second] = m_model.shownConnectionEnds(i);
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("connectionCard"));
        auto* row = new QHBoxLayout;
        for (const bool isFirst : {true, false}) {
            auto* box = new QComboBox;
            box->setObjectName(isFirst ? QStringLiteral("connectionFirst") : QStringLiteral("connectionSecond"));
            // Every box uses this one model, so renaming an item updates all the drop-downs at
            // once.
            box->setModel(m_nodeNames);
            box->setCurrentIndex(box->findData(isFirst ? first : second));
            connect(box, &QComboBox::activated, this, [this, box, i, isFirst](int index) {
                // The id of the chosen item is written for this end only. The model keeps the
                // other end as the row shows it.
                m_model.setConnectionEnd(i, isFirst, box->itemData(index).toString());
            });
            row->addWidget(box, 1);
            if (isFirst) {
                auto* arrow = new QLabel;
                arrow->setPixmap(EditorLook::icon(AppIcon::arrowForward, AppColors::primary, 20).pixmap(20, 20));
                row->addWidget(arrow);
            }
        }
        auto* remove = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete connection"));
        remove->setObjectName(QStringLiteral("removeConnection"));
        connect(remove, &QToolButton::clicked, this, [this, i] { m_model.removeConnection(i); });
        row->addWidget(remove);
        card->body()->addLayout(row);
        return card;
    });
    connectionRows->setObjectName(QStringLiteral("connectionRows"));
    connect(&m_model, &QuestionEditorModel::nodesChanged, this, &GeometricEditor::refreshConnectionNames);
}

void GeometricEditor::refreshConnectionNames()
{
    // A label typed on a point's card shows at once in every drop-down.
    const QList<GeometryNode>& nodes = m_model.geometryNodes();
    // Both loops stop at the shorter list. Items were made for the points present at construction,
    // and badges exist only for cards already built, so after points are added or removed only the
    // shared prefix is renamed.
    for (int i = 0; i < m_nodeNames->rowCount() && i < nodes.size(); ++i)
        m_nodeNames->item(i)->setText(nodes[i].displayName());
    for (int i = 0; i < m_nodeBadges.size() && i < nodes.size(); ++i)
        m_nodeBadges[i]->setText(nodes[i].label());
}
