#pragma once

#include "domain/records/assessment_question.h"
#include "platform/picked_file.h"
#include "services/assessment_questions_client.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>

class AiVariationsModel;

// The state of the assessment question editor and every rule of it, without
// widgets: loading a question, switching types, the edits of each answer
// editor, the uploads, the checks and the save. The screen and its sections
// are views over it: they call its operations and redraw on its signals.
//
// An option, pair item, row, step or statement is an entry with a key of its
// own, so work that finishes later (a picture upload) finds the entry it was
// started for even after others were added or removed.
class QuestionEditorModel : public QObject {
    Q_OBJECT

public:
    struct Entry {
        quint64 key = 0;
        QuestionOption option;
        // Where the selection of the entry's text field began; -1 while the
        // field never held a caret (tag insertion appends then).
        int anchor = -1;
    };

    // The messages under the form's fields after a save attempt; none where the field passes.
    struct FormErrors {
        std::optional<QString> questionText;
        std::optional<QString> marks;
        std::optional<QString> shortAnswer;

        bool any() const { return questionText || marks || shortAnswer; }
    };

    using FilePicker = std::function<PickedFile()>;

    QuestionEditorModel(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion, bool practiceMode,
                        QObject* parent = nullptr);

    // How files are chosen (the screen's file dialog; tests give a fixed file).
    void setFilePicker(FilePicker picker) { m_pickFile = std::move(picker); }

    bool isEdit() const { return m_existing.has_value(); }
    bool practiceMode() const { return m_practiceMode; }

    // ---- The fields every question has ----
    int grade() const { return m_grade; }
    void setGrade(int grade);
    QuestionType type() const { return m_type; }
    // The type's code as it is saved: the question's own, even one of no known type.
    const QString& typeCode() const { return m_typeCode; }
    // Picks a type: sets it and prepares that type's editor; clears nothing.
    void changeType(QuestionType type);

    QString descriptiveText() const { return m_descriptiveText; }
    QString questionText() const { return m_questionText; }
    QString marksText() const { return m_marksText; }
    QString shortAnswer() const { return m_shortAnswer; }
    QString prefix() const { return m_prefix; }
    QString suffix() const { return m_suffix; }
    QString hint() const { return m_hint; }
    // Typing: stored at once, nothing is redrawn.
    void setDescriptiveText(const QString& text) { m_descriptiveText = text; }
    void setQuestionText(const QString& text) { m_questionText = text; }
    void setMarksText(const QString& text) { m_marksText = text; }
    void setShortAnswer(const QString& text) { m_shortAnswer = text; }
    void setPrefix(const QString& text) { m_prefix = text; }
    void setSuffix(const QString& text) { m_suffix = text; }
    void setHint(const QString& text) { m_hint = text; }

    // ---- The figure ----
    const QString& questionImage() const { return m_questionImage; }
    bool isSvg() const { return m_isSvg; }
    bool isUploadingImage() const { return m_isUploadingImage; }
    const QList<FigureLabel>& svgLabels() const { return m_svgLabels; }
    // The cancel button: the figure goes, its labels stay.
    void removeFigure();
    // Picks a file and uploads it as the figure; the labels are dropped on success.
    void pickAndUploadQuestionFile();
    // The label editor's result.
    void setSvgLabels(const QList<FigureLabel>& labels);

    // ---- Options, pair items, rows, steps, statements ----
    const QList<Entry>& entries() const { return m_options; }
    QList<QuestionOption> options() const;
    const QList<Entry>& rightEntries() const { return m_rightOptions; }
    QList<QuestionOption> rightOptions() const;
    // Typing into an entry's text: stored at once, nothing is redrawn.
    void setOptionText(int index, const QString& text);
    void setRightOptionText(int index, const QString& text);
    void setEntryAnchor(int index, int anchor);

    // Choice editor (MCQ_SINGLE, MCQ_MULTI, ORDERING, INLINE_SELECT).
    const QList<bool>& correctFlags() const { return m_correctFlags; }
    bool isMarked(int index) const { return m_correctFlags.value(index, false); }
    // The radio group's selection: the first marked option; -1 when none is.
    int selectedOption() const;
    void addEmptyOption();
    void removeOption(int index);
    // MCQ_SINGLE: option `index` becomes the only marked one.
    void chooseOption(int index);
    // Checkbox types: sets one mark.
    void setMarked(int index, bool marked);
    void clearOptionPicture(int index);
    void pickAndUploadOptionFile(int index);

    // Matching pairs.
    // Appends empty right items until every left item has one (before the pairs are drawn).
    void padRightOptionsToPairs();
    void addEmptyMatchingPair();
    void removeMatchingPair(int index);
    void clearMatchingPicture(int index, bool isLeft);
    void pickAndUploadMatchingFile(int index, bool isLeft);

    // Statement and step editors (STATEMENT_DROPDOWN, EQUATION).
    void addEntry();
    void removeEntry(int index);
    // Puts the type's tag template into entry `index` at its anchor.
    void insertTag(int index);

    // Grid editor (MATRIX_MCQ).
    const QStringList& matrixAnswers() const { return m_matrixAnswers; }
    // Appends "0" for rows without an answer (before the grid is drawn).
    void padMatrixAnswers();
    void addEmptyRow();
    void removeRow(int index);
    void addEmptyColumn();
    void removeColumn(int index);
    void chooseMatrixAnswer(int row, int column);

    // Table editor (MATRIX_INPUT).
    const QList<QList<MatrixCell>>& matrixCells() const { return m_matrixCells; }
    // Creates the rows and cells the table shows that are missing (before it is drawn).
    void padMatrixCells();
    void addEmptyRowForInput();
    void removeRowForInput(int index);
    void addEmptyColumnForInput();
    void removeColumnForInput(int index);
    // Typing into a cell: stored at once, nothing is redrawn.
    void setCellValue(int row, int column, const QString& value);
    void setCellInput(int row, int column, bool isInput);

    // Geometric editor.
    const QList<GeometryNode>& geometryNodes() const { return m_geometryNodes; }
    int geometryLinesCount() const { return m_geometryLinesCount; }
    bool hideGeometryNodes() const { return m_hideGeometryNodes; }
    const QStringList& geometryConnections() const { return m_geometryConnections; }
    // Where a tap at `tap` on a canvas of `canvas` size puts a point, in percent, one decimal.
    static QPointF tapToPercent(const QPointF& tap, const QSizeF& canvas);
    // A tap released on the canvas: places a point (or refuses without a figure).
    void placeNode(const QPointF& tap, const QSizeF& canvas);
    void setNodeLabel(int index, const QString& label);
    void setNodeFixed(int index, bool isFixed);
    // Removes the point and every connection that uses it.
    void removeNode(int index);
    void setGeometryLinesCount(int count);
    void setHideGeometryNodes(bool hide);
    void addConnection();
    // The ends a connection row shows: stored ends that name no point fall
    // back to the first (or second) point.
    std::pair<QString, QString> shownConnectionEnds(int index) const;
    void setConnectionEnd(int index, bool first, const QString& nodeId);
    void removeConnection(int index);

    // ---- AI variations (practice mode) ----
    // The AI section's state and rules; its messages come through `message`.
    AiVariationsModel& aiVariationsModel() const { return *m_aiVariations; }
    const QList<AssessmentQuestion>& aiVariations() const;
    const QList<bool>& aiVariationSelected() const;
    void setAiVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected);

    // ---- Saving ----
    bool isSaving() const { return m_isSaving; }
    // The form's own checks (question text, marks, and the short answer when that editor shows).
    FormErrors formErrors() const;
    // Runs the form's own checks and shows their messages under the fields (`formChecked`); true when all pass.
    bool checkForm();
    // "Save": checks, builds and saves or, in practice mode, closes with the questions.
    void save();
    // The record as it stands, without any check (the AI service's base question).
    AssessmentQuestion buildCurrentQuestionPayload() const;
    // 24 random lower-case hexadecimal digits: a practice question's `_id`.
    static QString generateMongoObjectId();

Q_SIGNALS:
    // The state changed in a way the answer editor shows: the page redraws it.
    void changed();
    // The figure, its labels or the upload's progress changed.
    void figureChanged();
    // A point's label or kind changed (the canvas and the connection rows redraw).
    void nodesChanged();
    void savingChanged(bool saving);
    // The form's checks failed; the fields show these messages.
    void formChecked(const QuestionEditorModel::FormErrors& errors);
    // A message bar: green for success, red otherwise, for `seconds`.
    void message(const QString& text, bool isSuccess, int seconds);
    // The page closes with `result` (true after a server save; the list of
    // questions, a QList<AssessmentQuestion>, in practice mode).
    void closeRequested(const QVariant& result);

private:
    Entry newEntry(const QuestionOption& option = QuestionOption::create());
    int indexOf(const QList<Entry>& list, quint64 key) const;
    void load(const AssessmentQuestion& question);
    QStringList entryTexts() const;
    // The first failing check of the type, in the words the editor shows; none when the question passes.
    std::optional<QString> typeProblem() const;
    // The correct answers as the type stores them, read from the state without any check.
    QStringList currentAnswers() const;
    AssessmentQuestion buildRecord(const QStringList& correctAnswers) const;
    void saveToServer(const AssessmentQuestion& record);
    void finishPractice(const AssessmentQuestion& record);
    void setSaving(bool saving);
    // Picks a file and uploads it; `done` gets the stored address and the SVG flag.
    void pickAndUpload(const QString& notice, const QString& failure, const QString& errorPrefix,
                       const std::function<void(const QString& fileUrl, bool isSvg)>& done);
    void showMessage(const QString& text, bool isSuccess = false, int seconds = 3);

    std::optional<AssessmentQuestion> m_existing;
    bool m_practiceMode;

    int m_grade = 1;
    QuestionType m_type;
    QString m_typeCode;
    QString m_descriptiveText;
    QString m_questionText;
    QString m_marksText;
    QString m_shortAnswer;
    QString m_prefix;
    QString m_suffix;
    QString m_hint;

    QString m_questionImage;
    bool m_isSvg = false;
    bool m_isUploadingImage = false;
    QList<FigureLabel> m_svgLabels;

    QList<Entry> m_options;
    QList<Entry> m_rightOptions;
    QList<bool> m_correctFlags;
    QList<GeometryNode> m_geometryNodes;
    int m_geometryLinesCount = 1;
    bool m_hideGeometryNodes = false;
    QStringList m_geometryConnections;
    QStringList m_matrixAnswers;
    QList<QList<MatrixCell>> m_matrixCells;

    bool m_isSaving = false;
    AiVariationsModel* m_aiVariations;

    quint64 m_nextKey = 1;
    FilePicker m_pickFile;
    AssessmentQuestionsClient m_client;
};
