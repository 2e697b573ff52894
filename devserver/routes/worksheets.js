// Worksheets of a batch and their submissions: the list (GET
// "/Worksheets/batch/<id>"), a tutor's create (multipart POST "/Worksheets",
// 201) and edit (multipart PUT "/Worksheets/<id>", 200), a student's own
// submission (GET "/Worksheets/<id>/my-submission": the submission, or null)
// and submit (multipart POST "/Worksheets/<id>/submit", the part "pdf", 200),
// and for staff the submissions (GET "/Worksheets/<id>/submissions"), a grade
// (JSON PUT ".../submissions/<sid>/grade", 200) and the marked copy (multipart
// POST ".../submissions/<sid>/annotate", the part "pdf", 200). Files go to
// /uploads/worksheets/ in the run's upload folder. Demo data in seed_worksheets.js.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { formRoute } = require('../multipart_form');
const seed = require('../seed');
const { createWorksheetsData } = require('../seed_worksheets');

const attachmentExtensions = new Set(['.pdf', '.jpg', '.jpeg', '.png']);
const staffRoles = new Set(['TUTOR', 'MENTOR', 'ADMIN']);

module.exports = function registerWorksheetRoutes(api, { requireAuth, uploadsDir }) {
  const { worksheets, submissions } = createWorksheetsData();
  const folder = path.join(uploadsDir, 'worksheets');
  fs.mkdirSync(folder, { recursive: true });
  const newId = (prefix) => `${prefix}-${crypto.randomBytes(6).toString('hex')}`;
  const batchOf = (id) => seed.batches.find((batch) => batch._id === id || batch.id === id) || null;
  const isMember = (batch, user) => user.role === 'ADMIN' || batch.tutor === user._id
    || (batch.mentors || []).includes(user._id) || batch.students.some((student) => student._id === user._id);
  const isStaff = (user) => staffRoles.has(user.role);
  const worksheetFor = (req, res) => {
    const worksheet = worksheets.find((candidate) => candidate._id === req.params.id);
    const batch = worksheet && batchOf(worksheet.batch);
    if (!worksheet || !batch || !isMember(batch, req.user)) {
      res.status(404).json({ message: 'Worksheet not found' });
      return null;
    }
    return worksheet;
  };
  const publicWorksheet = ({ batch, ...worksheet }) => worksheet;

  // Reads a form with the file part `fileField`, then hands its fields and
  // stored file to `handle`; a refused request removes the file it stored.
  const withForm = (fileField, extensions, handle) => formRoute({ folder, fileField, extensions,
    rejectedMessage: 'That kind of file is not accepted' }, handle);
  const filled = (fields, keys) => keys.find((key) => typeof fields[key] !== 'string' || !fields[key].trim());

  api.get('/Worksheets/batch/:id', requireAuth, (req, res) => {
    const batch = batchOf(req.params.id);
    if (!batch || !isMember(batch, req.user)) return res.status(404).json({ message: 'Batch not found' });
    res.json(worksheets.filter((worksheet) => worksheet.batch === batch._id).map(publicWorksheet));
  });

  api.post('/Worksheets', requireAuth, withForm('file', attachmentExtensions, (req, res, { fields, stored, refuse }) => {
    if (req.user.role !== 'TUTOR') return refuse(403, 'Only tutors set worksheets');
    const missing = filled(fields, ['title', 'description', 'batchId', 'maxScore', 'dueDate', 'sessionDate']);
    if (missing) return refuse(400, `${missing} is required`);
    if (!stored) return refuse(400, 'A file is required');
    const batch = batchOf(fields.batchId);
    if (!batch || !isMember(batch, req.user)) return refuse(404, 'Batch not found');
    const worksheet = { _id: newId('ws'), batch: batch._id, title: fields.title, description: fields.description,
      maxScore: Number(fields.maxScore), dueDate: fields.dueDate, sessionDate: fields.sessionDate,
      isDownloadable: fields.isDownloadable === 'true', fileUrl: `uploads/worksheets/${stored}` };
    worksheets.push(worksheet);
    res.status(201).json(publicWorksheet(worksheet));
  }));

  api.put('/Worksheets/:id', requireAuth, withForm('file', attachmentExtensions, (req, res, { fields, stored, refuse }) => {
    const worksheet = worksheets.find((candidate) => candidate._id === req.params.id);
    const batch = worksheet && batchOf(worksheet.batch);
    if (!worksheet || !batch || !isMember(batch, req.user)) return refuse(404, 'Worksheet not found');
    if (req.user.role !== 'TUTOR') return refuse(403, 'Only tutors edit worksheets');
    const missing = filled(fields, ['title', 'description', 'maxScore', 'dueDate']);
    if (missing) return refuse(400, `${missing} is required`);
    Object.assign(worksheet, { title: fields.title, description: fields.description, maxScore: Number(fields.maxScore),
      dueDate: fields.dueDate, isDownloadable: fields.isDownloadable === 'true' });
    if (typeof fields.sessionDate === 'string' && fields.sessionDate) worksheet.sessionDate = fields.sessionDate;
    if (stored) worksheet.fileUrl = `uploads/worksheets/${stored}`;
    res.json(publicWorksheet(worksheet));
  }));

  api.get('/Worksheets/:id/my-submission', requireAuth, (req, res) => {
    const worksheet = worksheetFor(req, res);
    if (!worksheet) return;
    const mine = submissions.find((s) => s.worksheet === worksheet._id && s.student._id === req.user._id);
    res.json(mine || null);
  });

  api.post('/Worksheets/:id/submit', requireAuth, withForm('pdf', new Set(['.pdf']), (req, res, { stored, refuse }) => {
    const worksheet = worksheets.find((candidate) => candidate._id === req.params.id);
    const batch = worksheet && batchOf(worksheet.batch);
    if (!worksheet || !batch || !isMember(batch, req.user)) return refuse(404, 'Worksheet not found');
    if (req.user.role !== 'STUDENT') return refuse(403, 'Only students submit worksheets');
    if (!stored) return refuse(400, 'A PDF is required');
    if (submissions.some((s) => s.worksheet === worksheet._id && s.student._id === req.user._id)) {
      return refuse(409, 'You have already submitted this worksheet');
    }
    const submission = { _id: newId('wsub'), worksheet: worksheet._id, status: 'SUBMITTED',
      student: { _id: req.user._id, name: req.user.name, email: req.user.email, role: req.user.role },
      fileUrl: `uploads/worksheets/${stored}`, annotatedFileUrl: null };
    submissions.push(submission);
    res.json({ message: 'Submitted', submission });
  }));

  api.get('/Worksheets/:id/submissions', requireAuth, (req, res) => {
    const worksheet = worksheetFor(req, res);
    if (!worksheet) return;
    if (!isStaff(req.user)) return res.status(403).json({ message: 'Staff only' });
    res.json(submissions.filter((s) => s.worksheet === worksheet._id));
  });

  const submissionFor = (req, worksheet) =>
    submissions.find((s) => s._id === req.params.sid && s.worksheet === worksheet._id) || null;

  api.put('/Worksheets/:id/submissions/:sid/grade', requireAuth, (req, res) => {
    const worksheet = worksheetFor(req, res);
    if (!worksheet) return;
    if (!isStaff(req.user)) return res.status(403).json({ message: 'Staff only' });
    const submission = submissionFor(req, worksheet);
    if (!submission) return res.status(404).json({ message: 'Submission not found' });
    const { totalScore, remark } = req.body || {};
    if (typeof totalScore !== 'number' || !Number.isFinite(totalScore)) {
      return res.status(400).json({ message: 'totalScore must be a number' });
    }
    Object.assign(submission, { totalScore, remark: typeof remark === 'string' ? remark : '', status: 'GRADED' });
    res.json(submission);
  });

  api.post('/Worksheets/:id/submissions/:sid/annotate', requireAuth,
    withForm('pdf', new Set(['.pdf']), (req, res, { stored, refuse }) => {
      const worksheet = worksheets.find((candidate) => candidate._id === req.params.id);
      const batch = worksheet && batchOf(worksheet.batch);
      if (!worksheet || !batch || !isMember(batch, req.user)) return refuse(404, 'Worksheet not found');
      if (!isStaff(req.user)) return refuse(403, 'Staff only');
      const submission = submissionFor(req, worksheet);
      if (!submission) return refuse(404, 'Submission not found');
      if (!stored) return refuse(400, 'A PDF is required');
      submission.annotatedFileUrl = `uploads/worksheets/${stored}`;
      res.json(submission);
    }));
};
