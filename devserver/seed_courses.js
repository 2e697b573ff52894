// Demo data of the course question bank: two courses with their syllabus,
// generated bank questions over them, and exams for the seeded batches.
// KORVANI_DEV_LARGE_BANK=1 fills the first course with 5,000 questions
// instead (for the benchmark and for trying long lists by hand).
'use strict';

const seed = require('./seed');

const courses = [
  {
    _id: 'c-1', id: 'c-1', name: 'Algebra Foundations', description: 'Expressions, equations and graphs.',
    grade: 'Class 8', subject: 'Mathematics', batchCount: 1,
    syllabus: [
      { title: 'Linear Equations', topics: [{ title: 'One Variable' }, { title: 'Word Problems' }, { title: 'Graphing Lines' }] },
      { title: 'Polynomials', topics: [{ title: 'Factorisation' }, { title: 'Identities' }] },
      { title: 'Exponents and Powers', topics: [{ title: 'Laws of Exponents' }, { title: 'Standard Form' }] },
      { title: 'Ratios and Proportion' },
    ],
  },
  {
    _id: 'c-2', id: 'c-2', name: 'Geometry Essentials', description: 'Shapes, angles and measurement.',
    grade: 'Class 9', subject: 'Mathematics', batchCount: 1,
    syllabus: [
      { title: 'Triangles', topics: [{ title: 'Congruence' }, { title: 'Pythagoras Theorem' }] },
      { title: 'Circles', topics: [{ title: 'Chords and Arcs' }, { title: 'Tangents' }] },
      { title: 'Mensuration', topics: [{ title: 'Area' }, { title: 'Volume' }] },
    ],
  },
];

// Videos, slides and practice questions on every level of the syllabus.
require('./seed_learning_path').furnish(courses);

// A second batch of the tutor, its course sent as a bare identifier (as some
// server replies do).
const extraBatches = [
  {
    _id: 'b-2', id: 'b-2', name: 'Grade 9 Geometry', course: 'c-2',
    timePeriod: '18:30 - 19:30', daysOfWeek: ['Tuesday', 'Thursday'],
    tutor: 'u-tutor-1', mentors: ['u-mentor-1'],
    students: [{ _id: 'u-student-1', name: 'Asha Student' }],
  },
];
for (const batch of extraBatches) {
  if (!seed.batches.some((known) => known._id === batch._id)) seed.batches.push(batch);
}

// One question of a course from a few templates, varied by `n`: the four
// types, marks from 1 to 5, most filed under a chapter and topic.
function makeQuestion(course, n) {
  const chapters = course.syllabus;
  const chapter = chapters[n % chapters.length];
  const topics = chapter.topics || [];
  const topic = topics.length ? topics[Math.floor(n / chapters.length) % topics.length] : undefined;
  const a = 2 + (n % 9);
  const b = 3 + ((n * 7) % 11);
  const kind = n % 4;
  const base = { _id: `q-${course._id}-${n + 1}`, course: course.id };
  if (n % 10 !== 9) {
    base.chapter = chapter.title;
    if (topic && n % 5 !== 4) base.topic = topic.title;
  }
  base.marks = 1 + (n % 5);
  if (kind === 0) {
    const right = a + b;
    return { ...base, type: 'MCQ_SINGLE', text: `What is ${a} + ${b}?`,
      options: [String(right - 1), String(right), String(right + 1), String(right + 2)], correctAnswers: [String(right)] };
  }
  if (kind === 1) {
    return { ...base, type: 'MCQ_MULTI', text: `Which of these are multiples of ${a}? (question ${n + 1})`,
      options: [String(a * 2), String(a * 3 + 1), String(a * 5), String(a * 7 + 1)],
      correctAnswers: [String(a * 2), String(a * 5)] };
  }
  if (kind === 2) {
    const even = (a * b) % 2 === 0;
    return { ...base, type: 'TRUE_FALSE', text: `The product $${a} \\times ${b}$ is an even number.`,
      options: ['True', 'False'], correctAnswers: [even ? 'True' : 'False'] };
  }
  return { ...base, type: 'SHORT_ANSWER', text: `Solve for x: ${a}x = ${a * b}. Give the value of x in its simplest form.`,
    options: [], correctAnswers: [String(b)] };
}

const largeBankSize = 5000;

function seedQuestions(large) {
  const questions = [];
  courses.forEach((course, index) => {
    const count = large && index === 0 ? largeBankSize : 120;
    for (let n = 0; n < count; n++) questions.push(makeQuestion(course, n));
  });
  return questions;
}

// Exams of the seeded batches, their questions from the batch's course.
function seedExams(questions) {
  const of = (courseId, count, step) => questions.filter((q) => q.course === courseId)
    .filter((q, i) => i % step === 0).slice(0, count).map((q) => q._id);
  return [
    { _id: 'e-1', title: 'Linear Equations Quiz', description: 'Ten quick questions on one-variable equations.',
      batch: 'b-1', duration: 30, questions: of('c-1', 10, 3), createdAt: '2026-12-01T10:00:00.000Z' },
    { _id: 'e-2', title: 'Polynomials Mid-term', description: '',
      batch: 'b-1', duration: 45, questions: of('c-1', 6, 5), createdAt: '2026-12-05T10:00:00.000Z' },
    { _id: 'e-3', title: 'Triangles and Circles', description: 'Geometry revision.',
      batch: 'b-2', duration: 60, questions: of('c-2', 8, 4), createdAt: '2026-12-06T10:00:00.000Z' },
    // One question of each kind and two minutes: for trying the deadline by hand.
    { _id: 'e-4', title: 'Two-minute Check', description: 'One question of each kind.',
      batch: 'b-1', duration: 2, questions: of('c-1', 4, 1), createdAt: '2026-12-07T10:00:00.000Z' },
  ];
}

// Students who have submitted an exam: exam id -> student ids.
const submissions = { 'e-1': ['u-student-1'] };

module.exports = { courses, seedQuestions, seedExams, submissions, largeBankSize };
