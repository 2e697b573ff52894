// Local development back-end of the desktop client: the REST paths and the
// Socket.IO endpoint the client speaks, with demo data in memory.
// It listens on loopback only. Not a product: no persistence, no hardening.
//
//   node devserver/server.js [--port 4780]
//
// Environment: KORVANI_DEV_LATEST_BUILD (build code offered by /updates/windows),
// KORVANI_DEV_RESET_CODE (fixed password-reset code instead of a random one),
// KORVANI_DEV_DEEPSEEK_KEY and KORVANI_DEV_DEEPSEEK_MODE (the DeepSeek stand-in),
// KORVANI_DEV_SESSIONS_FILE (keeps sign-ins there, so they survive a restart);
// the chat's in routes/chats.js and chat_socket.js.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const express = require('express');
const { Server } = require('socket.io');
const seed = require('./seed');
const { attachChatSocket, pingOptions } = require('./chat_socket');
const { assessmentQuestionsRouter } = require('./assessment_questions');
const { assessmentSubmissionsRouter } = require('./assessment_submissions');

function parsePort(argv) {
  const index = argv.indexOf('--port');
  if (index >= 0 && argv[index + 1] !== undefined) return Number(argv[index + 1]);
  return Number(process.env.PORT || 4780);
}

// Bearer token -> user id, kept in `file` (when given) across restarts.
function sessionStore(file) {
  const sessions = new Map();
  if (!file) return sessions;
  try {
    for (const [token, userId] of Object.entries(JSON.parse(fs.readFileSync(file, 'utf8')))) sessions.set(token, userId);
  } catch (error) {
    if (error.code !== 'ENOENT') console.warn(`cannot read the sessions in ${file}: ${error.message}`);
  }
  const set = sessions.set.bind(sessions);
  sessions.set = (token, userId) => {
    set(token, userId);
    fs.writeFileSync(file, JSON.stringify(Object.fromEntries(sessions)), { mode: 0o600 });
    return sessions;
  };
  return sessions;
}

function createApp() {
  const users = seed.users.map((user) => ({ ...user }));
  const sessions = sessionStore(process.env.KORVANI_DEV_SESSIONS_FILE);
  const resetCodes = new Map(); // email -> code

  const publicUser = ({ password, ...user }) => ({ ...user, id: user._id });
  const findUser = (email) => users.find((user) => user.email.toLowerCase() === String(email || '').toLowerCase());

  const app = express();
  app.use(express.json({ limit: '10mb' }));

  const userForToken = (token) => {
    const userId = sessions.get(token);
    return users.find((candidate) => candidate._id === userId) || null;
  };
  const requireAuth = (req, res, next) => {
    const header = req.get('Authorization') || '';
    const user = userForToken(header.startsWith('Bearer ') ? header.slice(7) : '');
    if (!user) return res.status(401).json({ message: 'Not authorized, token failed' });
    req.user = user;
    next();
  };
  const requireAdmin = (req, res, next) => {
    if (req.user.role !== 'ADMIN') return res.status(403).json({ message: 'Administrators only' });
    next();
  };

  const api = express.Router();

  api.post('/auth/login', (req, res) => {
    const { email, password } = req.body || {};
    if (!email || !password) return res.status(400).json({ message: 'Please provide email and password' });
    const user = findUser(email);
    if (!user || user.password !== password) return res.status(401).json({ message: 'Invalid email or password' });
    const token = crypto.randomBytes(24).toString('hex');
    sessions.set(token, user._id);
    res.json({ token, user: publicUser(user) });
  });

  api.get('/auth/profile', requireAuth, (req, res) => {
    const user = req.user;
    const batches = require('./seed_dashboards').profileBatches(user, seed.batches.filter((batch) =>
      batch.tutor === user._id || batch.mentors.includes(user._id) || batch.students.some((s) => s._id === user._id)));
    res.json({ ...publicUser(user), batches, enrolledBatches: user.role === 'STUDENT' ? batches : undefined });
  });

  api.post('/auth/forgot-password', (req, res) => {
    const user = findUser((req.body || {}).email);
    if (!user) return res.status(404).json({ message: 'No account found with that email' });
    const code = process.env.KORVANI_DEV_RESET_CODE || String(crypto.randomInt(0, 1000000)).padStart(6, '0');
    resetCodes.set(user.email, code);
    console.log(`password reset code for ${user.email}: ${code}`);
    res.json({ message: 'Reset code sent to your email' });
  });

  api.post('/auth/reset-password', (req, res) => {
    const { email, token, newPassword } = req.body || {};
    const user = findUser(email);
    if (!user || !token || resetCodes.get(user.email) !== String(token))
      return res.status(400).json({ message: 'Invalid or expired reset code' });
    if (!newPassword || String(newPassword).length < 6)
      return res.status(400).json({ message: 'Password must be at least 6 characters' });
    user.password = String(newPassword);
    resetCodes.delete(user.email);
    res.json({ message: 'Password reset successful' });
  });

  // The newest desktop build. KORVANI_DEV_LATEST_BUILD=7 offers build 7
  // (version 1.0.7) instead of the seeded one, so clients of build 6 see the offer.
  const latestBuild = (() => {
    const text = process.env.KORVANI_DEV_LATEST_BUILD;
    if (!text) return seed.desktopUpdate;
    const code = Number(text);
    if (!Number.isInteger(code) || code < 0) {
      console.warn(`KORVANI_DEV_LATEST_BUILD is not a build number: ${text}; offering the seeded build`);
      return seed.desktopUpdate;
    }
    const version = `1.0.${code}`;
    return {
      ...seed.desktopUpdate,
      latestBuildCode: code,
      latestVersion: version,
      releaseNotes: `What changed in ${version}:\n- Faster start-up\n- Password recovery from the sign-in screen`,
      downloadUrl: `https://downloads.korvani.test/korvani-${version}.msix`,
    };
  })();

  api.get('/updates/windows', (req, res) => {
    res.json(latestBuild);
  });

  // The student's attendance summary, fee items and performance report (routes/student_records.js),
  // before the exams' own paths so "/exams/performance" is not read as an exam's id.
  require('./routes/student_records')(api, { requireAuth });

  // Uploaded files go to a folder of this run, served under /uploads/ before the fixtures.
  const uploadsDir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvani-uploads-'));
  process.on('exit', () => fs.rmSync(uploadsDir, { recursive: true, force: true }));
  api.use('/assessment-questions', assessmentQuestionsRouter({ requireAuth, uploadsDir }));
  // The phone check, the post of a finished placement test and the list the
  // tutors read (assessment_submissions.js, seeded by assessment_submissions_seed.js).
  api.use('/assessment-submissions', assessmentSubmissionsRouter({ requireAuth }));
  // The course question bank and the exams of a batch (routes/courses.js).
  const { courses } = require('./routes/courses')(api, { requireAuth });
  // The administration: accounts, categories, batches, courses, statistics and publishing builds.
  require('./routes/users')(api, { requireAuth, requireAdmin, users, publicUser });
  const categories = require('./routes/batch_categories')(api, { requireAuth, requireAdmin });
  require('./routes/batches')(api, { requireAuth, requireAdmin, users, courses, categories });
  require('./routes/course_admin')(api, { requireAuth, requireAdmin, courses });
  require('./routes/stats')(api, { requireAuth, requireAdmin, users, courses });
  require('./routes/updates')(api, { requireAuth, requireAdmin, latestBuild, uploadsDir });
  // The session notes of a batch, their uploads, edits and reviews (routes/notes.js).
  const notes = require('./routes/notes')(api, { requireAuth, uploadsDir });
  // The class sessions, their attendance and leave, and class links (routes/schedules.js).
  require('./routes/schedules')(api, { requireAuth, notes });
  // Assignments (routes/assignments.js, seeded by seed_assignments.js).
  require('./routes/assignments')(api, { requireAuth });
  // Tutorials (routes/tutorials.js, seeded by seed_tutorials.js).
  require('./routes/tutorials')(api, { requireAuth });
  // The batch performance grid (routes/performances.js, seeded by seed_performances.js).
  require('./routes/performances')(api, { requireAuth });
  // Worksheets, students' submissions, grades and marked copies (routes/worksheets.js).
  require('./routes/worksheets')(api, { requireAuth, uploadsDir });
  // The chats (routes/chats.js); their socket is attached in start().
  app.locals.chat = require('./routes/chats')(api, { requireAuth, userForToken });
  // The worked example of docs/adding-a-feature.md.
  require('./routes/example_notices')(api, { requireAuth });

  app.use('/api', api);
  // A stand-in for the DeepSeek API (see deepseek_standin.js).
  app.use('/deepseek', require('./deepseek_standin').router());
  // A stand-in for YouTube's player API and a local video (see youtube_standin.js).
  app.use('/youtube-standin', require('./youtube_standin').router());
  // Stored question figures, as the media addresses of questions point at them.
  app.use('/uploads', express.static(uploadsDir, { fallthrough: true }));
  app.use('/uploads', express.static(path.join(__dirname, 'fixtures', 'uploads'), { fallthrough: true }));
  app.use((req, res) => res.status(404).json({ message: `Not found: ${req.method} ${req.path}` }));
  app.use((error, req, res, next) => {
    res.status(error.status || 500).json({ message: error.message || 'Server error' });
  });
  return app;
}

function start(port) {
  const app = createApp();
  const server = http.createServer(app);
  const io = new Server(server, { transports: ['websocket'], ...pingOptions() });
  attachChatSocket(io, app.locals.chat);
  server.listen(port, '127.0.0.1', () => {
    console.log(`Korvani dev server listening on http://127.0.0.1:${server.address().port}`);
  });
  const stop = () => { io.close(); server.close(() => process.exit(0)); setTimeout(() => process.exit(0), 500).unref(); };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  return server;
}

if (require.main === module) start(parsePort(process.argv));

module.exports = { createApp, start };
