// The class sessions: GET "/schedules/my-schedules" (the signed-in user's
// sessions with their attendance, leave requests and note submissions, the
// last from the notes' store of routes/notes.js), GET
// "/schedules/batch/<id>/past", the changes to one session (leave requests
// and their decisions, attendance, cancelling, postponing) and the batch's
// class link (PUT "/batches/<id>/link"). Demo data in seed_schedules.js.
'use strict';

const crypto = require('node:crypto');
const seed = require('../seed');
const { createScheduleData } = require('../seed_schedules');

const staffRoles = new Set(['TUTOR', 'MENTOR', 'ADMIN']);
const deciderRoles = new Set(['MENTOR', 'ADMIN']);
const isText = (value) => typeof value === 'string';

module.exports = function registerScheduleRoutes(api, { requireAuth, notes }) {
  const data = createScheduleData();
  const newId = (prefix) => `${prefix}-${crypto.randomBytes(6).toString('hex')}`;

  const batchOf = (id) => seed.batches.find((batch) => batch._id === id) || null;
  const isMember = (batch, user) => batch.tutor === user._id || batch.mentors.includes(user._id)
    || batch.students.some((student) => student._id === user._id);
  const batchesOf = (user) => (user.role === 'ADMIN' ? seed.batches : seed.batches.filter((batch) => isMember(batch, user)));
  // A session as the server sends it: its batch filled in.
  const view = (session) => {
    const batch = batchOf(session.batch) || { _id: session.batch, name: '' };
    const shown = { _id: batch._id, name: batch.name };
    if (batch.classLink !== undefined) shown.classLink = batch.classLink;
    return { ...session, batch: shown };
  };
  const byDate = (a, b) => a.date.localeCompare(b.date);

  const requireStaff = (req, res, next) => {
    if (!staffRoles.has(req.user.role)) return res.status(403).json({ message: 'Only staff can change sessions' });
    next();
  };
  // The session of the path, which the user's batches must hold.
  const sessionOf = (req, res) => {
    const session = data.schedules.find((candidate) => candidate._id === req.params.id);
    const batch = session && batchOf(session.batch);
    if (!session || (req.user.role !== 'ADMIN' && !(batch && isMember(batch, req.user)))) {
      res.status(404).json({ message: 'Schedule not found' });
      return null;
    }
    return session;
  };
  const attendanceOf = (session, student) => {
    let record = data.attendances.find((candidate) => candidate.schedule === session._id && candidate.student._id === student._id);
    if (!record) {
      record = { _id: newId('a'), schedule: session._id, student: { _id: student._id, name: student.name }, status: 'Absent', isLate: false, sweets: 0 };
      data.attendances.push(record);
    }
    return record;
  };

  api.get('/schedules/my-schedules', requireAuth, (req, res) => {
    const user = req.user;
    const batchIds = new Set(batchesOf(user).map((batch) => batch._id));
    const sessions = data.schedules.filter((session) => batchIds.has(session.batch)).sort(byDate);
    const sessionIds = new Set(sessions.map((session) => session._id));
    const student = user.role === 'STUDENT';
    const own = (record) => !student || record.student._id === user._id;
    res.json({
      schedules: sessions.map(view),
      attendances: data.attendances.filter((record) => sessionIds.has(record.schedule) && own(record)),
      leaveRequests: data.leaveRequests.filter((request) => sessionIds.has(request.schedule) && own(request)),
      noteSubmissions: notes.studentSubmissions.filter((note) => batchIds.has(note.batch) && own(note)),
    });
  });

  api.get('/schedules/batch/:batchId/past', requireAuth, (req, res) => {
    const batch = batchOf(req.params.batchId);
    if (!batch || (req.user.role !== 'ADMIN' && !isMember(batch, req.user))) return res.status(404).json({ message: 'Batch not found' });
    const now = new Date().toISOString();
    res.json(data.schedules.filter((session) => session.batch === batch._id && session.date < now).sort(byDate).reverse().map(view));
  });

  api.post('/schedules/:id/leave', requireAuth, (req, res) => {
    if (req.user.role !== 'STUDENT') return res.status(403).json({ message: 'Only students can apply for leave' });
    const session = sessionOf(req, res);
    if (!session) return;
    const reason = (req.body || {}).reason;
    if (!isText(reason) || !reason.trim()) return res.status(400).json({ message: 'Please give a reason' });
    if (data.leaveRequests.some((request) => request.schedule === session._id && request.student._id === req.user._id))
      return res.status(400).json({ message: 'You have already applied for leave for this session' });
    const request = { _id: newId('l'), schedule: session._id, student: { _id: req.user._id, name: req.user.name },
      reason: reason.trim(), status: 'Pending' };
    data.leaveRequests.push(request);
    res.status(201).json({ message: 'Leave request submitted', leaveRequest: request });
  });

  api.put('/schedules/:id/leave/:requestId', requireAuth, (req, res) => {
    if (!deciderRoles.has(req.user.role)) return res.status(403).json({ message: 'Only mentors and administrators decide leave requests' });
    const session = sessionOf(req, res);
    if (!session) return;
    const request = data.leaveRequests.find((candidate) => candidate._id === req.params.requestId && candidate.schedule === session._id);
    if (!request) return res.status(404).json({ message: 'Leave request not found' });
    const status = (req.body || {}).status;
    if (status !== 'Approved' && status !== 'Rejected') return res.status(400).json({ message: 'Status must be Approved or Rejected' });
    request.status = status;
    const record = attendanceOf(session, request.student);
    if (status === 'Approved') record.status = 'Leave';
    else if (record.status === 'Leave') record.status = 'Absent';
    res.json({ message: `Leave request ${status.toLowerCase()}`, leaveRequest: request });
  });

  api.put('/schedules/:id/attendance', requireAuth, requireStaff, (req, res) => {
    const session = sessionOf(req, res);
    if (!session) return;
    const entries = (req.body || {}).attendanceData;
    if (!Array.isArray(entries)) return res.status(400).json({ message: 'attendanceData must be a list' });
    for (const entry of entries) {
      if (!entry || !isText(entry.studentId) || !['Present', 'Absent'].includes(entry.status)
        || typeof entry.isLate !== 'boolean' || !Number.isInteger(entry.sweets) || entry.sweets < 0 || entry.sweets > 3)
        return res.status(400).json({ message: 'Each entry needs studentId, status (Present or Absent), isLate and sweets (0 to 3)' });
    }
    for (const entry of entries) {
      const known = data.attendances.find((record) => record.schedule === session._id && record.student._id === entry.studentId);
      const record = attendanceOf(session, known ? known.student : { _id: entry.studentId, name: '' });
      Object.assign(record, { status: entry.status, isLate: entry.isLate, sweets: entry.sweets });
    }
    res.json({ message: 'Attendance marked successfully' });
  });

  api.put('/schedules/:id/cancel', requireAuth, requireStaff, (req, res) => {
    const session = sessionOf(req, res);
    if (!session) return;
    if (session.isCancelled) return res.status(400).json({ message: 'This session is already cancelled' });
    session.isCancelled = true;
    res.json({ message: 'Schedule cancelled', schedule: view(session) });
  });

  // The new day, at the session's own time of day.
  api.post('/schedules/:id/postpone', requireAuth, requireStaff, (req, res) => {
    const session = sessionOf(req, res);
    if (!session) return;
    const text = (req.body || {}).newDate;
    const day = isText(text) ? new Date(text) : new Date(NaN);
    if (Number.isNaN(day.getTime())) return res.status(400).json({ message: 'A valid new date is required' });
    const old = new Date(session.date);
    session.date = new Date(day.getFullYear(), day.getMonth(), day.getDate(), old.getHours(), old.getMinutes()).toISOString();
    res.json({ message: 'Schedule postponed', schedule: view(session) });
  });

  api.put('/batches/:id/link', requireAuth, requireStaff, (req, res) => {
    const batch = batchOf(req.params.id);
    if (!batch || (req.user.role !== 'ADMIN' && !isMember(batch, req.user))) return res.status(404).json({ message: 'Batch not found' });
    const link = (req.body || {}).classLink;
    if (!isText(link)) return res.status(400).json({ message: 'classLink must be text' });
    batch.classLink = link;
    res.json({ message: 'Class link updated', classLink: link });
  });
};
