// A local stand-in for YouTube's IFrame player API, mounted at
// /youtube-standin, so the client's video page plays on loopback without
// YouTube: GET /youtube-standin/iframe_api is a script offering the few
// calls the page makes (fixtures/youtube-standin/iframe_api.js), over a
// four-second local video (fixtures/video/standin.webm, written by
// tools/fixtures/make_standin_video.sh) served for any video id as
// /youtube-standin/videos/<id>.webm. GET /youtube-standin/last-video names
// the id the last player asked for.
'use strict';

const path = require('node:path');
const express = require('express');

const videoFile = path.join(__dirname, 'fixtures', 'video', 'standin.webm');
const playerApiFile = path.join(__dirname, 'fixtures', 'youtube-standin', 'iframe_api.js');

function router() {
  const standin = express.Router();
  let lastVideo = null;
  standin.get('/iframe_api', (req, res) => res.sendFile(playerApiFile, { headers: { 'Content-Type': 'application/javascript' } }));
  standin.get('/videos/:file', (req, res) => {
    const match = /^(.*)\.webm$/.exec(req.params.file);
    if (!match) return res.status(404).json({ message: 'Not a video' });
    lastVideo = match[1];
    res.sendFile(videoFile, { headers: { 'Content-Type': 'video/webm' } });
  });
  standin.get('/last-video', (req, res) => res.json({ videoId: lastVideo }));
  return standin;
}

module.exports = { router };
