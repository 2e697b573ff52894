// The "/assessment-questions" paths of the local back-end: questions by
// grade, creation, update, deletion, and the upload of figures and option
// pictures (multipart, part "file"). Uploaded files are written under a name
// the server makes up into `uploadsDir`, which the server serves as /uploads/.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const express = require('express');
const busboy = require('busboy');
const { assessmentQuestions } = require('./assessment_seed');

const maxUploadBytes = 10 * 1024 * 1024;

// The stored file's extension: the client's, when it is a short plain one.
function extensionOf(fileName) {
  const match = /\.([A-Za-z0-9]{1,5})$/.exec(String(fileName || ''));
  return match ? `.${match[1].toLowerCase()}` : '.bin';
}

function receiveFile(req, uploadsDir) {
  return new Promise((resolve, reject) => {
    let parser;
    try {
      parser = busboy({ headers: req.headers, limits: { files: 1, fileSize: maxUploadBytes } });
    } catch (error) {
      reject(Object.assign(error, { status: 400 }));
      return;
    }
    let stored = null;
    let tooLarge = false;
    let writing = Promise.resolve();
    parser.on('file', (field, stream, info) => {
      if (field !== 'file') { stream.resume(); return; }
      const name = `${crypto.randomBytes(12).toString('hex')}${extensionOf(info.filename)}`;
      const target = path.join(uploadsDir, name);
      stored = name;
      stream.on('limit', () => { tooLarge = true; });
      writing = new Promise((done, fail) => {
        const out = fs.createWriteStream(target);
        stream.pipe(out);
        out.on('finish', done);
        out.on('error', fail);
      });
    });
    parser.on('error', (error) => reject(Object.assign(error, { status: 400 })));
    parser.on('close', () => {
      writing.then(() => {
        if (tooLarge) {
          fs.rm(path.join(uploadsDir, stored), () => {});
          reject(Object.assign(new Error('File too large'), { status: 413 }));
        } else {
          resolve(stored);
        }
      }, reject);
    });
    req.pipe(parser);
  });
}

function assessmentQuestionsRouter({ requireAuth, uploadsDir }) {
  const questions = assessmentQuestions().map((question) => structuredClone(question));
  const router = express.Router();

  // Open to everyone: the placement test reads it before anyone signs in.
  router.get('/grade/:grade', (req, res) => {
    const grade = Number(req.params.grade);
    res.json(questions.filter((question) => question.grade === grade));
  });

  router.post('/upload', requireAuth, async (req, res, next) => {
    try {
      const stored = await receiveFile(req, uploadsDir);
      if (!stored) return res.status(400).json({ message: 'No file uploaded' });
      res.json({ fileUrl: `uploads/${stored}` });
    } catch (error) {
      next(error);
    }
  });

  router.post('/', requireAuth, (req, res) => {
    const body = req.body;
    if (!body || typeof body !== 'object' || Array.isArray(body) || typeof body.text !== 'string' || !body.text.trim())
      return res.status(400).json({ message: 'Question text is required' });
    const question = { ...body, _id: crypto.randomBytes(12).toString('hex'), createdBy: req.user._id };
    questions.push(question);
    res.status(201).json(question);
  });

  router.put('/:id', requireAuth, (req, res) => {
    const index = questions.findIndex((question) => question._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Question not found' });
    const body = req.body;
    if (!body || typeof body !== 'object' || Array.isArray(body))
      return res.status(400).json({ message: 'Invalid question' });
    questions[index] = { ...body, _id: questions[index]._id };
    res.json(questions[index]);
  });

  router.delete('/:id', requireAuth, (req, res) => {
    const index = questions.findIndex((question) => question._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Question not found' });
    questions.splice(index, 1);
    res.json({ message: 'Question deleted' });
  });

  return router;
}

module.exports = { assessmentQuestionsRouter };
