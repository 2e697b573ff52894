// The accounts: GET "/users" (all of them, or a page with ?page=&limit=
// and ?role=), POST "/users" (the server makes up the password and prints
// it), PUT and DELETE "/users/<id>". Administrators only.
//
// KORVANI_DEV_LARGE_USERS=1 adds 10,000 accounts (seed_admin.js).
'use strict';

const crypto = require('node:crypto');
const { seedUsers } = require('../seed_admin');

const roles = new Set(['STUDENT', 'TUTOR', 'MENTOR', 'ADMIN']);
const isText = (value) => typeof value === 'string';

// `users` is the server's own list of accounts (sign-in reads it too).
module.exports = function registerUserRoutes(api, { requireAuth, requireAdmin, users, publicUser }) {
  users.push(...seedUsers(process.env.KORVANI_DEV_LARGE_USERS));

  const problem = (body, creating) => {
    if (!isText(body.name) || !body.name.trim()) return 'Name is required';
    if (!isText(body.email) || !/^[^\s@]+@[^\s@]+$/.test(body.email)) return 'A valid email is required';
    if (creating && (!isText(body.role) || !roles.has(body.role))) return 'Role must be STUDENT, TUTOR, MENTOR or ADMIN';
    if (!isText(body.phone) || !body.phone.startsWith('+')) return 'Phone number must start with + and the country code';
    return null;
  };
  const emailTaken = (email, exceptId) =>
    users.some((user) => user._id !== exceptId && user.email.toLowerCase() === email.toLowerCase());

  api.get('/users', requireAuth, requireAdmin, (req, res) => {
    const { page, limit, role } = req.query;
    const list = role ? users.filter((user) => user.role === role) : users;
    if (page === undefined && limit === undefined) return res.json(list.map(publicUser));
    const pageNumber = Math.max(1, Number.parseInt(page, 10) || 1);
    const size = Math.min(100, Math.max(1, Number.parseInt(limit, 10) || 20));
    const start = (pageNumber - 1) * size;
    res.json({ data: list.slice(start, start + size).map(publicUser), page: pageNumber, total: list.length,
      hasMore: start + size < list.length });
  });

  api.post('/users', requireAuth, requireAdmin, (req, res) => {
    const body = req.body || {};
    const wrong = problem(body, true);
    if (wrong) return res.status(400).json({ message: wrong });
    if (emailTaken(body.email)) return res.status(400).json({ message: 'User already exists' });
    const password = crypto.randomBytes(6).toString('base64url');
    const user = { _id: `u-${crypto.randomBytes(6).toString('hex')}`, name: body.name, email: body.email,
      password, role: body.role, phone: body.phone, createdAt: new Date().toISOString() };
    users.push(user);
    console.log(`credentials of the new account: ${user.email} / ${password}`);
    res.status(201).json({ message: 'User created successfully', user: publicUser(user) });
  });

  api.put('/users/:id', requireAuth, requireAdmin, (req, res) => {
    const user = users.find((candidate) => candidate._id === req.params.id);
    if (!user) return res.status(404).json({ message: 'User not found' });
    const body = req.body || {};
    const wrong = problem(body, false);
    if (wrong) return res.status(400).json({ message: wrong });
    if (emailTaken(body.email, user._id)) return res.status(400).json({ message: 'Email is already in use' });
    Object.assign(user, { name: body.name, email: body.email, phone: body.phone });
    res.json(publicUser(user));
  });

  api.delete('/users/:id', requireAuth, requireAdmin, (req, res) => {
    const index = users.findIndex((candidate) => candidate._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'User not found' });
    if (users[index]._id === req.user._id) return res.status(400).json({ message: 'You cannot delete your own account' });
    users.splice(index, 1);
    res.json({ message: 'User deleted' });
  });
};
