// The session notes of a batch: GET "/notes/batch/<id>/all" (the batch's
// teacher notes and its students' notes; a student gets only their own),
// the tutor's upload and edit of a teacher note (multipart POST "/notes",
// PUT "/notes/<id>"), a student's upload and edit of their note (multipart
// POST "/notes/student-upload", PUT "/notes/submissions/<id>"), and a
// review (JSON PUT "/notes/submissions/<id>/review"). Files are stored under
// /uploads/notes/ in the run's upload folder. Returns the store, whose
// students' notes "/schedules/my-schedules" lists too. Demo data in
// seed_notes.js.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { formRoute } = require('../multipart_form');
const seed = require('../seed');
const { createNotesData } = require('../seed_notes');

const staffRoles = new Set(['TUTOR', 'MENTOR', 'ADMIN']);
const noteExtensions = new Set(['.pdf', '.jpg', '.jpeg', '.png']);
const isText = (value) => typeof value === 'string';

module.exports = function registerNoteRoutes(api, { requireAuth, uploadsDir }) {
  const data = createNotesData();
  const notesDir = path.join(uploadsDir, 'notes');
  fs.mkdirSync(notesDir, { recursive: true });
  const newId = (prefix) => `${prefix}-${crypto.randomBytes(6).toString('hex')}`;

  const batchOf = (id) => seed.batches.find((batch) => batch._id === id || batch.id === id) || null;
  const isMember = (batch, user) => user.role === 'ADMIN' || batch.tutor === user._id
    || (batch.mentors || []).includes(user._id) || batch.students.some((student) => student._id === user._id);
  const isStaff = (user) => staffRoles.has(user.role);

  // Reads a multipart form with the part "file", then hands its fields and
  // stored file name (or null) to `handle`; a refused request removes the
  // file it stored.
  const withForm = (handle) => formRoute({ folder: notesDir, fileField: 'file', extensions: noteExtensions,
    rejectedMessage: 'Only pdf, jpg, jpeg and png files are accepted' }, handle);
  const required = (fields, keys) => keys.find((key) => !isText(fields[key]) || !fields[key].trim());

  api.get('/notes/batch/:id/all', requireAuth, (req, res) => {
    const batch = batchOf(req.params.id);
    if (!batch || !isMember(batch, req.user)) return res.status(404).json({ message: 'Batch not found' });
    const teacherNotes = data.teacherNotes.filter((note) => note.batch === batch._id);
    const studentSubmissions = data.studentSubmissions.filter((note) => note.batch === batch._id
      && (isStaff(req.user) || note.student._id === req.user._id));
    res.json({ teacherNotes, studentSubmissions });
  });

  api.post('/notes', requireAuth, withForm((req, res, { fields, stored, refuse }) => {
    if (!isStaff(req.user)) return refuse(403, 'Only staff upload teacher notes');
    if (!stored) return refuse(400, 'No file uploaded');
    const missing = required(fields, ['title', 'batchId', 'sessionDate']);
    if (missing) return refuse(400, `${missing} is required`);
    const batch = batchOf(fields.batchId);
    if (!batch || !isMember(batch, req.user)) return refuse(404, 'Batch not found');
    const note = { _id: newId('tn'), title: fields.title, description: fields.description || '',
      fileUrl: `uploads/notes/${stored}`, isDownloadable: fields.isDownloadable === 'true',
      sessionDate: fields.sessionDate, batch: batch._id };
    data.teacherNotes.push(note);
    res.status(201).json({ message: 'Note uploaded', note });
  }));

  api.post('/notes/student-upload', requireAuth, withForm((req, res, { fields, stored, refuse }) => {
    if (req.user.role !== 'STUDENT') return refuse(403, 'Only students upload session notes here');
    if (!stored) return refuse(400, 'No file uploaded');
    const missing = required(fields, ['title', 'description', 'batchId', 'sessionDate']);
    if (missing) return refuse(400, `${missing} is required`);
    const batch = batchOf(fields.batchId);
    if (!batch || !isMember(batch, req.user)) return refuse(404, 'Batch not found');
    const day = fields.sessionDate.split('T')[0];
    if (data.studentSubmissions.some((note) => note.batch === batch._id && note.student._id === req.user._id
      && note.sessionDate.split('T')[0] === day))
      return refuse(400, 'You have already uploaded a note for this session');
    const note = { _id: newId('ns'), title: fields.title, description: fields.description,
      fileUrl: `uploads/notes/${stored}`, sessionDate: fields.sessionDate, batch: batch._id,
      student: { _id: req.user._id, name: req.user.name }, status: 'PENDING' };
    data.studentSubmissions.push(note);
    res.status(201).json({ message: 'Note uploaded', note });
  }));

  api.put('/notes/submissions/:id', requireAuth, withForm((req, res, { fields, stored, refuse }) => {
    const note = data.studentSubmissions.find((candidate) => candidate._id === req.params.id);
    if (!note || note.student._id !== req.user._id) return refuse(404, 'Note not found');
    const missing = required(fields, ['title', 'description']);
    if (missing) return refuse(400, `${missing} is required`);
    note.title = fields.title;
    note.description = fields.description;
    if (stored) note.fileUrl = `uploads/notes/${stored}`;
    res.json({ message: 'Note updated', note });
  }));

  api.put('/notes/:id', requireAuth, withForm((req, res, { fields, stored, refuse }) => {
    if (!isStaff(req.user)) return refuse(403, 'Only staff edit teacher notes');
    const note = data.teacherNotes.find((candidate) => candidate._id === req.params.id);
    if (!note || !isMember(batchOf(note.batch), req.user)) return refuse(404, 'Note not found');
    const missing = required(fields, ['title']);
    if (missing) return refuse(400, `${missing} is required`);
    note.title = fields.title;
    note.description = fields.description || '';
    if (isText(fields.isDownloadable)) note.isDownloadable = fields.isDownloadable === 'true';
    if (stored) note.fileUrl = `uploads/notes/${stored}`;
    res.json({ message: 'Note updated', note });
  }));

  api.put('/notes/submissions/:id/review', requireAuth, (req, res) => {
    if (!isStaff(req.user)) return res.status(403).json({ message: 'Only staff review notes' });
    const note = data.studentSubmissions.find((candidate) => candidate._id === req.params.id);
    if (!note || !isMember(batchOf(note.batch), req.user)) return res.status(404).json({ message: 'Note not found' });
    const values = (req.body || {}).criteriaValues;
    if (!values || typeof values !== 'object' || Array.isArray(values)
      || Object.values(values).some((value) => value !== 'Y' && value !== 'N'))
      return res.status(400).json({ message: 'criteriaValues must map each criterion to "Y" or "N"' });
    note.criteriaValues = { ...values };
    note.status = 'REVIEWED';
    res.json({ message: 'Review saved', note });
  });

  return data;
};
