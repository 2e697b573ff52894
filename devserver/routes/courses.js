// The course question bank and the exams of a batch: "/courses" (listing),
// "/questions" (a course's questions, create, edit, delete, bulk) and
// "/exams" (a batch's exams, one exam, create, edit); taking and grading
// exams in routes/exam_submissions.js.
//
// KORVANI_DEV_LARGE_BANK=1 seeds 5,000 questions in the first course.
// KORVANI_DEV_SLOW_COURSES="c-1:1500,c-2:200" answers GET
// "/questions/course/<id>" that many milliseconds late.
'use strict';

const crypto = require('node:crypto');
const bankSeed = require('../seed_courses');

function slowCourses() {
  const delays = new Map();
  for (const entry of String(process.env.KORVANI_DEV_SLOW_COURSES || '').split(',')) {
    const [id, ms] = entry.split(':');
    if (id && Number.isFinite(Number(ms))) delays.set(id.trim(), Number(ms));
  }
  return delays;
}

const isText = (value) => typeof value === 'string';
const authors = new Set(['TUTOR', 'ADMIN']);

module.exports = function registerCourseRoutes(api, { requireAuth }) {
  const courses = bankSeed.courses.map((course) => ({ ...course }));
  const questions = bankSeed.seedQuestions(process.env.KORVANI_DEV_LARGE_BANK === '1');
  const exams = bankSeed.seedExams(questions);
  const delays = slowCourses();
  const newId = (prefix) => `${prefix}-${crypto.randomBytes(6).toString('hex')}`;

  const requireAuthor = (req, res, next) => {
    if (!authors.has(req.user.role)) return res.status(403).json({ message: 'Only tutors can change the question bank' });
    next();
  };

  // A question as sent by the client, with only the keys the bank keeps.
  const questionFields = (body) => {
    const fields = {};
    for (const key of ['course', 'chapter', 'topic', 'type', 'text', 'options', 'correctAnswers', 'marks']) {
      if (body[key] !== undefined) fields[key] = body[key];
    }
    return fields;
  };
  const questionProblem = (q) => {
    if (!q || typeof q !== 'object') return 'A question must be an object';
    if (!isText(q.course) || !q.course) return 'Course is required';
    if (!isText(q.text) || !q.text.trim()) return 'Question text is required';
    if (!isText(q.type) || !q.type) return 'Question type is required';
    if (q.options !== undefined && !Array.isArray(q.options)) return 'Options must be a list';
    if (q.correctAnswers !== undefined && !Array.isArray(q.correctAnswers)) return 'Correct answers must be a list';
    return null;
  };

  api.get('/courses', requireAuth, (req, res) => res.json(courses));
  api.get('/courses/:id', requireAuth, (req, res) => {
    const course = courses.find((c) => c._id === req.params.id || c.id === req.params.id);
    if (!course) return res.status(404).json({ message: 'Course not found' });
    res.json(course);
  });

  api.get('/questions/course/:courseId', requireAuth, (req, res) => {
    const list = questions.filter((q) => q.course === req.params.courseId);
    const delay = delays.get(req.params.courseId) || 0;
    setTimeout(() => res.json(list), delay);
  });

  api.post('/questions/bulk', requireAuth, requireAuthor, (req, res) => {
    const list = (req.body || {}).questions;
    if (!Array.isArray(list) || list.length === 0) return res.status(400).json({ message: 'No questions provided' });
    for (const q of list) {
      const problem = questionProblem(q);
      if (problem) return res.status(400).json({ message: problem });
    }
    const created = list.map((q) => ({ _id: newId('q'), marks: 1, options: [], correctAnswers: [], ...questionFields(q) }));
    questions.push(...created);
    res.status(201).json({ message: `${created.length} questions added`, count: created.length });
  });

  api.post('/questions', requireAuth, requireAuthor, (req, res) => {
    const problem = questionProblem(req.body);
    if (problem) return res.status(400).json({ message: problem });
    const question = { _id: newId('q'), marks: 1, options: [], correctAnswers: [], ...questionFields(req.body) };
    questions.push(question);
    res.status(201).json(question);
  });

  api.put('/questions/:id', requireAuth, requireAuthor, (req, res) => {
    const index = questions.findIndex((q) => q._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Question not found' });
    const updated = { _id: req.params.id, ...questionFields(req.body) };
    const problem = questionProblem(updated);
    if (problem) return res.status(400).json({ message: problem });
    questions[index] = updated;
    res.json(updated);
  });

  api.delete('/questions/:id', requireAuth, requireAuthor, (req, res) => {
    const index = questions.findIndex((q) => q._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Question not found' });
    questions.splice(index, 1);
    res.json({ message: 'Question deleted' });
  });

  // An exam as the server sends it: its questions as records (those that still exist).
  const populated = (exam, user) => {
    const withQuestions = { ...exam, questions: exam.questions.map((id) => questions.find((q) => q._id === id)).filter(Boolean) };
    if (user.role === 'STUDENT') withQuestions.hasSubmitted = (bankSeed.submissions[exam._id] || []).includes(user._id);
    return withQuestions;
  };
  const examProblem = (body, creating) => {
    if (!isText(body.title) || !body.title) return 'Title is required';
    if (creating && (!isText(body.batch) || !body.batch)) return 'Batch is required';
    if (!Array.isArray(body.questions) || body.questions.length === 0) return 'Select at least one question';
    if (body.duration !== undefined && !Number.isInteger(body.duration)) return 'Duration must be a whole number';
    return null;
  };

  api.get('/exams/batch/:batchId', requireAuth, (req, res) => {
    res.json(exams.filter((exam) => exam.batch === req.params.batchId).map((exam) => populated(exam, req.user)));
  });

  api.get('/exams/:id', requireAuth, (req, res) => {
    const exam = exams.find((candidate) => candidate._id === req.params.id);
    if (!exam) return res.status(404).json({ message: 'Exam not found' });
    const taken = req.user.role === 'STUDENT' && (bankSeed.submissions[exam._id] || []).includes(req.user._id);
    if (taken) return res.status(403).json({ message: 'You have already submitted this exam' });
    res.json(populated(exam, req.user));
  });

  api.post('/exams', requireAuth, requireAuthor, (req, res) => {
    const body = req.body || {};
    const problem = examProblem(body, true);
    if (problem) return res.status(400).json({ message: problem });
    const exam = { _id: newId('e'), title: body.title, description: isText(body.description) ? body.description : '',
      batch: body.batch, duration: body.duration ?? 15, questions: body.questions.map(String), createdAt: new Date().toISOString() };
    exams.push(exam);
    res.status(201).json(populated(exam, req.user));
  });

  api.put('/exams/:id', requireAuth, requireAuthor, (req, res) => {
    const exam = exams.find((candidate) => candidate._id === req.params.id);
    if (!exam) return res.status(404).json({ message: 'Exam not found' });
    const body = req.body || {};
    const problem = examProblem(body, false);
    if (problem) return res.status(400).json({ message: problem });
    Object.assign(exam, { title: body.title, description: isText(body.description) ? body.description : exam.description,
      duration: body.duration ?? exam.duration, questions: body.questions.map(String) });
    res.json(populated(exam, req.user));
  });

  require('./exam_submissions')(api, { requireAuth, exams, questions });
  return { courses };
};
