#pragma once

#include "widgets/network_image_loader.h"

#include "domain/records/figure_label.h"
#include <QPointer>
#include <QWidget>

#include <optional>

class LatexRichText;
class Spinner;

// The bare figure of a question, filling its box: SVG given as markup is
// rendered at once without a request; a stored SVG or raster image is
// fetched from its media address (TexRules::getImageUrl) through the shared
// NetworkImageLoader. Either is drawn contain-fitted and centred. While it
// loads a small indigo spinner turns in the middle; when it cannot be loaded
// or read (markup that does not parse included), a faint broken-image icon
// shows instead.
class FigureView : public QWidget {
    Q_OBJECT

public:
    enum class State { loading, shown, failed };

    static constexpr int spinnerSize = 24;
    static constexpr int iconSize = 24;

    // The spinner while it loads and the broken-image icon when it fails: 24 pixels, the icon white at 24 %
    // (over the dark figure boxes of a run); the question editor's pictures take `editorLook`.
    struct Look {
        int spinnerSize = FigureView::spinnerSize;
        int iconSize = FigureView::iconSize;
        bool faintIcon = false;   // the theme's faintest text colour at half its opacity
    };
    static Look editorLook() { return {15, 16, true}; }

    FigureView(const QString& questionImage, bool isSvg, QWidget* parent = nullptr);
    FigureView(const QString& questionImage, bool isSvg, QWidget* parent, const Look& look);

    const Look& look() const { return m_look; }

    // Whether the text is drawn as markup rather than fetched: it is SVG and
    // holds "<svg" or "<path".
    static bool isInlineMarkup(const QString& questionImage, bool isSvg);

    State state() const { return m_state; }
    // The address fetched; empty for inline markup.
    const QString& address() const { return m_address; }
    QString errorText() const { return m_error; }

    // Rounds the corners of the drawn figure (the label editor's figure box).
    void setCornerRadius(qreal radius);

    // Paints the broken-image icon into `box`.

Q_SIGNALS:
    void stateChanged(FigureView::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void show(const PictureResult& result);

    State m_state = State::loading;
    QString m_address;
    QString m_error;
    Picture m_picture;
    qreal m_cornerRadius = 0;
    Look m_look;
    Spinner* m_spinner = nullptr;
};

// The figure rule: the view drawing the bare figure for `questionImage`.
FigureView* renderImageOrSvg(const QString& questionImage, bool isSvg, QWidget* parent = nullptr,
                             const FigureView::Look& look = {});

// A question figure with its labels, read-only. The figure box has the ratio
// `aspectRatio`; with `height` the view is exactly that tall and the box as
// wide as the ratio asks, otherwise the box fills the width. The figure fills
// the box; over it each visible label (FigureLabel) is placed at its percent
// position, sized by the box width (its fontSize at 400 pixels), coloured,
// weighted and shifted by its alignment, and drawn by LatexRichText. Labels
// may stick out of the box: they are drawn on a layer above the view's
// siblings, so nothing is clipped at the box's edges.
class SvgLabelOverlay : public QWidget {
    Q_OBJECT

public:
    SvgLabelOverlay(const QString& questionImage, bool isSvg, const QList<FigureLabel>& svgLabels, qreal aspectRatio = 4.0 / 3,
                    std::optional<qreal> height = std::nullopt, QWidget* parent = nullptr);
    ~SvgLabelOverlay() override;

    // One drawn label: its index in the given list, its view, and its
    // rectangle relative to the figure box's top-left corner.
    struct PlacedLabel {
        int index;
        LatexRichText* view;
        QRectF rect;
    };

    FigureView* figure() const { return m_figure; }
    // The figure box, in this view's coordinates.
    QRect box() const;
    QList<PlacedLabel> placedLabels() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildLabels();
    void placeLayer();

    QList<FigureLabel> m_labels;
    qreal m_aspectRatio;
    std::optional<qreal> m_height;
    FigureView* m_figure;
    QPointer<QWidget> m_layer;
    struct Entry {
        int index;
        LatexRichText* view;
    };
    QList<Entry> m_entries;
    int m_builtForWidth = -1;
};
