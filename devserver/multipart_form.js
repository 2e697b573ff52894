// Multipart forms of the upload routes (notes, worksheets): the text fields
// and one file part, the file written to disk as it arrives under a name
// made here, so nothing the client names reaches the file system.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const busboy = require('busboy');

const defaultMaxBytes = 10 * 1024 * 1024;

// The text fields and the one file part `fileField` of a multipart request,
// the file written under `folder` when its extension is one of `extensions`
// (`file` is then `{ name }`; `{ rejected: true }` for a file part of another
// kind; null without one). Rejects with a status: 400 for a broken body, 413
// for a file over `maxBytes`, whose stored part is removed.
function receiveForm(req, { folder, fileField, extensions, maxBytes = defaultMaxBytes }) {
  return new Promise((resolve, reject) => {
    let parser;
    try {
      parser = busboy({ headers: req.headers, limits: { files: 1, fileSize: maxBytes, fields: 20 } });
    } catch (error) {
      reject(Object.assign(error, { status: 400 }));
      return;
    }
    const fields = {};
    let file = null;
    let tooLarge = false;
    let writing = Promise.resolve();
    parser.on('field', (name, value) => { fields[name] = value; });
    parser.on('file', (field, stream, info) => {
      const extension = path.extname(String(info.filename || '')).toLowerCase();
      if (field !== fileField || !extensions.has(extension)) {
        if (field === fileField) file = { rejected: true };
        stream.resume();
        return;
      }
      const name = `${crypto.randomBytes(12).toString('hex')}${extension}`;
      file = { name };
      stream.on('limit', () => { tooLarge = true; });
      writing = new Promise((done, fail) => {
        const out = fs.createWriteStream(path.join(folder, name));
        stream.pipe(out);
        out.on('finish', done);
        out.on('error', fail);
      });
    });
    parser.on('error', (error) => reject(Object.assign(error, { status: 400 })));
    parser.on('close', () => {
      writing.then(() => {
        if (tooLarge) {
          fs.rm(path.join(folder, file.name), () => {});
          reject(Object.assign(new Error('File too large'), { status: 413 }));
        } else {
          resolve({ fields, file });
        }
      }, reject);
    });
    req.pipe(parser);
  });
}

// A route handler that reads the form (the options of `receiveForm`), then
// hands `handle` its fields, the stored file's name (or null) and `refuse`,
// which answers with a status and a message and removes the stored file. A
// file part of a kind not taken is refused with 400 and `rejectedMessage`.
function formRoute({ rejectedMessage, ...options }, handle) {
  return async (req, res, next) => {
    let form;
    try {
      form = await receiveForm(req, options);
    } catch (error) {
      return next(error);
    }
    const stored = form.file && !form.file.rejected ? form.file.name : null;
    const refuse = (status, message) => {
      if (stored) fs.rm(path.join(options.folder, stored), () => {});
      res.status(status).json({ message });
    };
    if (form.file && form.file.rejected) return refuse(400, rejectedMessage);
    handle(req, res, { fields: form.fields, stored, refuse });
  };
}

module.exports = { formRoute };
