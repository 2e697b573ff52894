// POST "/updates": publishes a desktop build. Multipart: the text fields
// `platform` ("windows"), `latestVersion`, `latestBuildCode` (digits) and
// `releaseNotes`, and the package as the part "file", written to disk as it
// arrives and served under /uploads/updates/. GET "/updates/windows" (in
// server.js) then answers the new build, with its download address.
// Administrators only. An empty package is refused (400).
//
// KORVANI_DEV_UPDATE_MAX_BYTES: the largest package taken (2 GB), beyond
// which the answer is 413.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const busboy = require('busboy');

const defaultMaxBytes = 2 * 1024 * 1024 * 1024;

// A file name safe to store: letters, digits, dots, dashes and underscores of
// the client's name, without a leading dot.
function storedName(fileName) {
  const base = path.basename(String(fileName || 'package')).replace(/[^A-Za-z0-9._+-]/g, '_').replace(/^\.+/, '');
  return `${crypto.randomBytes(6).toString('hex')}-${base || 'package'}`;
}

// Reads the multipart body: the text fields and the file part "file" stored
// in `folder`. Rejects with a status: 400 for a broken body, 413 for a file
// over `maxBytes`.
function receive(req, folder, maxBytes) {
  return new Promise((resolve, reject) => {
    let parser;
    try {
      parser = busboy({ headers: req.headers, limits: { files: 1, fileSize: maxBytes, fields: 20, fieldSize: 1024 * 1024 } });
    } catch (error) {
      reject(Object.assign(error, { status: 400 }));
      return;
    }
    const fields = {};
    let stored = null;
    let tooLarge = false;
    let writing = Promise.resolve();
    parser.on('field', (name, value) => { fields[name] = value; });
    parser.on('file', (field, stream, info) => {
      if (field !== 'file') { stream.resume(); return; }
      stored = storedName(info.filename);
      const out = fs.createWriteStream(path.join(folder, stored));
      stream.on('limit', () => { tooLarge = true; });
      writing = new Promise((done, fail) => {
        stream.pipe(out);
        out.on('finish', done);
        out.on('error', fail);
      });
    });
    parser.on('error', (error) => reject(Object.assign(error, { status: 400 })));
    parser.on('close', () => {
      writing.then(() => {
        if (tooLarge) {
          fs.rm(path.join(folder, stored), () => {});
          reject(Object.assign(new Error('The package is too large'), { status: 413 }));
        } else {
          resolve({ fields, stored });
        }
      }, reject);
    });
    req.pipe(parser);
  });
}

// `latestBuild` is the record GET "/updates/windows" answers; a publish replaces its fields.
module.exports = function registerUpdateRoutes(api, { requireAuth, requireAdmin, latestBuild, uploadsDir }) {
  const folder = path.join(uploadsDir, 'updates');
  fs.mkdirSync(folder, { recursive: true });
  const maxBytes = Number(process.env.KORVANI_DEV_UPDATE_MAX_BYTES) || defaultMaxBytes;

  api.post('/updates', requireAuth, requireAdmin, async (req, res, next) => {
    try {
      const { fields, stored } = await receive(req, folder, maxBytes);
      const drop = () => stored && fs.rm(path.join(folder, stored), () => {});
      const problem = (message) => { drop(); res.status(400).json({ message }); };
      if (!stored) return problem('No file uploaded');
      if (fs.statSync(path.join(folder, stored)).size === 0) return problem('The package is empty');
      if (fields.platform !== 'windows') return problem('Only the windows platform is published here');
      if (!fields.latestVersion || !fields.latestVersion.trim()) return problem('Version is required');
      if (!/^[0-9]+$/.test(fields.latestBuildCode || '') || !Number.isSafeInteger(Number(fields.latestBuildCode)))
        return problem('Build code must be a whole number');
      Object.assign(latestBuild, {
        platform: 'windows',
        latestVersion: fields.latestVersion,
        latestBuildCode: Number(fields.latestBuildCode),
        releaseNotes: fields.releaseNotes || '',
        downloadUrl: `${req.protocol}://${req.get('host')}/uploads/updates/${stored}`,
      });
      res.status(201).json({ message: 'Desktop update published', update: latestBuild });
    } catch (error) {
      next(error);
    }
  });
};
