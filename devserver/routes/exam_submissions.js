// Taking and grading exams: "/exams/<id>/submit" (a student's answers, the
// choice questions marked at once), "/exams/<id>/submissions" (the staff's
// list) and "/exams/<id>/grade/<submissionId>" (marks given by hand).
// Submissions live in memory: a restart makes every exam open again, apart
// from the seeded ones.
'use strict';

const crypto = require('node:crypto');
const bankSeed = require('../seed_courses');

const isText = (value) => typeof value === 'string';
const sameSet = (a, b) => a.length === b.length && a.every((entry) => b.includes(entry)) && b.every((entry) => a.includes(entry));

// The marks of one answer as the server gives them when the exam is handed in:
// choice questions are right or wrong; short answers wait for a grader.
function autoMarks(question, answer) {
  if (!question) return 0;
  const marks = Number(question.marks ?? 1);
  const correct = (question.correctAnswers || []).map(String);
  const chosen = Array.isArray(answer.selectedOptions) ? answer.selectedOptions.map(String) : [];
  if (question.type === 'SHORT_ANSWER') return 0;
  if (question.type === 'MCQ_MULTI') return sameSet(chosen, correct) ? marks : 0;
  return chosen.length === 1 && chosen[0] === correct[0] ? marks : 0;
}

function makeSubmission(exam, student, answers, questions) {
  const marked = answers.map((answer) => {
    const question = questions.find((q) => q._id === answer.questionId);
    return { ...answer, marksObtained: autoMarks(question, answer) };
  });
  const awaitsGrader = marked.some((answer) => isText(answer.textAnswer) && answer.textAnswer.trim() !== '');
  return {
    _id: `s-${crypto.randomBytes(6).toString('hex')}`, exam: exam._id, student,
    answers: marked, totalScore: marked.reduce((sum, answer) => sum + answer.marksObtained, 0),
    status: awaitsGrader ? 'PENDING' : 'GRADED', submittedAt: new Date().toISOString(),
  };
}

// Answers of the seeded submissions: `pick(question, n)` gives the answer of
// the n-th question of the exam.
function seededAnswers(exam, questions, pick) {
  return exam.questions.map((id, n) => {
    const question = questions.find((q) => q._id === id);
    const value = pick(question, n);
    return question.type === 'SHORT_ANSWER' ? { questionId: id, textAnswer: value || '' }
      : { questionId: id, selectedOptions: value || [] };
  });
}

function seedSubmissions(exams, questions) {
  const list = [];
  const first = exams.find((exam) => exam._id === 'e-1');
  if (!first) return list;
  const right = (question) => question.type === 'MCQ_MULTI' ? question.correctAnswers : [question.correctAnswers[0]];
  // The seeded student: pending review, one short answer left blank.
  list.push(makeSubmission(first, { _id: 'u-student-1', name: 'Asha Student' }, seededAnswers(first, questions, (q, n) => {
    if (q.type === 'SHORT_ANSWER') return n === 1 ? 'x = \\( \\frac{21}{7} \\) so x = 3' : n === 9 ? '' : `x = ${q.correctAnswers[0]}`;
    return n % 3 === 0 ? [q.options[0]] : right(q);
  }), questions));
  // A student whose short answers have been marked.
  const graded = makeSubmission(first, { _id: 'u-student-2', name: 'Kiran Rao' }, seededAnswers(first, questions, (q) =>
    q.type === 'SHORT_ANSWER' ? `The answer is ${q.correctAnswers[0]}` : right(q)), questions);
  for (const answer of graded.answers) {
    if (isText(answer.textAnswer)) answer.marksObtained = 1.5;
  }
  graded.totalScore = graded.answers.reduce((sum, answer) => sum + answer.marksObtained, 0);
  graded.status = 'GRADED';
  list.push(graded);
  // Only choice answers: nothing for a grader to do.
  list.push(makeSubmission(first, { _id: 'u-student-3', name: 'Divya Nair' }, seededAnswers(first, questions, (q) =>
    q.type === 'SHORT_ANSWER' ? '' : right(q)), questions));
  return list;
}

module.exports = function registerExamSubmissionRoutes(api, { requireAuth, exams, questions }) {
  const submissions = seedSubmissions(exams, questions);
  const findExam = (req, res) => {
    const exam = exams.find((candidate) => candidate._id === req.params.id);
    if (!exam) res.status(404).json({ message: 'Exam not found' });
    return exam;
  };

  api.post('/exams/:id/submit', requireAuth, (req, res) => {
    const exam = findExam(req, res);
    if (!exam) return;
    if (req.user.role !== 'STUDENT') return res.status(403).json({ message: 'Only students take exams' });
    const done = bankSeed.submissions[exam._id] || (bankSeed.submissions[exam._id] = []);
    if (done.includes(req.user._id)) return res.status(403).json({ message: 'You have already submitted this exam' });
    const answers = (req.body || {}).answers;
    if (!Array.isArray(answers)) return res.status(400).json({ message: 'Answers must be a list' });
    for (const answer of answers) {
      if (!answer || typeof answer !== 'object' || !isText(answer.questionId)) return res.status(400).json({ message: 'Each answer needs a questionId' });
      if (answer.textAnswer !== undefined && !isText(answer.textAnswer)) return res.status(400).json({ message: 'A text answer must be text' });
      if (answer.selectedOptions !== undefined && !(Array.isArray(answer.selectedOptions) && answer.selectedOptions.every(isText))) {
        return res.status(400).json({ message: 'Selected options must be a list of texts' });
      }
    }
    const submission = makeSubmission(exam, { _id: req.user._id, name: req.user.name }, answers, questions);
    submissions.push(submission);
    done.push(req.user._id);
    res.status(201).json(submission);
  });

  api.get('/exams/:id/submissions', requireAuth, (req, res) => {
    const exam = findExam(req, res);
    if (!exam) return;
    if (req.user.role === 'STUDENT') return res.status(403).json({ message: 'Not allowed' });
    res.json(submissions.filter((submission) => submission.exam === exam._id));
  });

  api.put('/exams/:id/grade/:submissionId', requireAuth, (req, res) => {
    const exam = findExam(req, res);
    if (!exam) return;
    if (req.user.role === 'STUDENT') return res.status(403).json({ message: 'Not allowed' });
    const submission = submissions.find((candidate) => candidate._id === req.params.submissionId && candidate.exam === exam._id);
    if (!submission) return res.status(404).json({ message: 'Submission not found' });
    const grades = (req.body || {}).grades;
    if (!grades || typeof grades !== 'object' || Array.isArray(grades)) return res.status(400).json({ message: 'Grades must be an object' });
    for (const value of Object.values(grades)) {
      if (typeof value !== 'number' || !Number.isFinite(value)) return res.status(400).json({ message: 'Marks must be numbers' });
    }
    for (const answer of submission.answers) {
      if (Object.prototype.hasOwnProperty.call(grades, answer.questionId)) answer.marksObtained = grades[answer.questionId];
    }
    submission.totalScore = submission.answers.reduce((sum, answer) => sum + Number(answer.marksObtained || 0), 0);
    submission.status = 'GRADED';
    res.json(submission);
  });
};
