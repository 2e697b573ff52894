// Tutorials: video lessons a tutor attaches to a batch.
//   GET    /tutorials/batch/:id   the batch's tutorials, `tutor` filled in (200)
//   POST   /tutorials             adds one (tutors, mentors and administrators; 201)
//   DELETE /tutorials/:id         removes one (tutors, mentors and administrators; 200)
'use strict';

const crypto = require('node:crypto');
const seed = require('../seed');
const { tutorials: seededTutorials, authors } = require('../seed_tutorials');

const staff = new Set(['TUTOR', 'MENTOR', 'ADMIN']);
const isText = (value) => typeof value === 'string';

module.exports = function registerTutorialRoutes(api, { requireAuth }) {
  const tutorials = seededTutorials();
  const batchOf = (id) => seed.batches.find((batch) => batch._id === id || batch.id === id) || null;
  const authorOf = (id) => {
    if (!id) return null;
    const user = authors[id] || seed.users.find((candidate) => candidate._id === id);
    return user ? { _id: user._id, name: user.name } : { _id: id };
  };
  const shown = (tutorial) => ({ ...tutorial, tutor: authorOf(tutorial.tutor) });
  const requireStaff = (req, res, next) => {
    if (!staff.has(req.user.role)) return res.status(403).json({ message: 'Only tutors can manage tutorials' });
    next();
  };

  api.get('/tutorials/batch/:id', requireAuth, (req, res) => {
    const batch = batchOf(req.params.id);
    if (!batch) return res.status(404).json({ message: 'Batch not found' });
    res.json(tutorials.filter((tutorial) => tutorial.batchId === batch._id).map(shown));
  });

  api.post('/tutorials', requireAuth, requireStaff, (req, res) => {
    const { batchId, title, videoUrl, sessionDate, chapter, description } = req.body || {};
    if (!isText(title) || !title.trim() || !isText(videoUrl) || !videoUrl.trim())
      return res.status(400).json({ message: 'Title and video URL are required' });
    const batch = batchOf(batchId);
    if (!batch) return res.status(404).json({ message: 'Batch not found' });
    const tutorial = {
      _id: `tu-${crypto.randomBytes(6).toString('hex')}`, batchId: batch._id, title: title.trim(), videoUrl: videoUrl.trim(),
      sessionDate: isText(sessionDate) ? sessionDate : '', chapter: isText(chapter) ? chapter : '',
      description: isText(description) ? description : '', tutor: req.user._id, createdAt: new Date().toISOString(),
    };
    tutorials.push(tutorial);
    res.status(201).json(shown(tutorial));
  });

  api.delete('/tutorials/:id', requireAuth, requireStaff, (req, res) => {
    const index = tutorials.findIndex((tutorial) => tutorial._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Tutorial not found' });
    tutorials.splice(index, 1);
    res.json({ message: 'Tutorial deleted' });
  });
};
