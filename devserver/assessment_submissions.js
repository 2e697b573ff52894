// The "/assessment-submissions" paths of the local back-end: the phone check
// before a placement test, the post of a finished test, and the list the
// tutors read. Submissions are kept in memory for the run of the server.
'use strict';

const crypto = require('node:crypto');
const express = require('express');
const { seededSubmissions } = require('./assessment_submissions_seed');

const isText = (value) => typeof value === 'string';
const isWholeNumber = (value) => Number.isInteger(value);

// What is wrong with a posted submission, or null.
function submissionProblem(body) {
  if (!body || typeof body !== 'object' || Array.isArray(body)) return 'A submission must be an object';
  if (!isText(body.name) || !body.name.trim()) return 'Name is required';
  if (!isText(body.whatsappNumber) || !body.whatsappNumber.trim()) return 'WhatsApp number is required';
  if (!isWholeNumber(body.grade) || body.grade < 1 || body.grade > 12) return 'Grade must be 1 to 12';
  if (!isWholeNumber(body.score)) return 'Score must be a whole number';
  if (!isWholeNumber(body.totalQuestions) || body.totalQuestions < 0) return 'Total questions must be a whole number';
  if (!Array.isArray(body.answers)) return 'Answers must be a list';
  return null;
}

function assessmentSubmissionsRouter({ requireAuth }) {
  // Oldest first; the list is read newest first.
  const submissions = [...seededSubmissions].reverse();
  const router = express.Router();

  router.get('/check-phone/:phone', (req, res) => {
    const phone = String(req.params.phone).trim();
    res.json({ taken: submissions.some((submission) => submission.whatsappNumber === phone) });
  });

  router.post('/submit', (req, res) => {
    const problem = submissionProblem(req.body);
    if (problem) return res.status(400).json({ message: problem });
    const { name, whatsappNumber, grade, score, totalQuestions, answers } = req.body;
    if (submissions.some((submission) => submission.whatsappNumber === whatsappNumber.trim()))
      return res.status(400).json({ message: 'you already taken the test' });
    const submission = {
      _id: `as-${crypto.randomBytes(6).toString('hex')}`,
      name: name.trim(),
      whatsappNumber: whatsappNumber.trim(),
      grade,
      score,
      totalQuestions,
      answers,
      createdAt: new Date().toISOString(),
    };
    submissions.push(submission);
    res.status(201).json(submission);
  });

  router.get('/', requireAuth, (req, res) => {
    res.json([...submissions].reverse());
  });

  return router;
}

module.exports = { assessmentSubmissionsRouter };
