// The browser build's folder served on 127.0.0.1 for the tests and benchmarks, as
// tools/web/serve.py serves it (the gzip copies to a browser that takes them), plus one page
// the site itself never holds: /test.html, the game's page with its address switches on
// (page_options.js), so a test can run it headless, seed it or write its saves.
//   const server = await serveSite(SITE); server.base; server.bytesSent; await server.stop();
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.webp': 'image/webp',
};

export async function serveSite(siteArg, { port = 0 } = {}) {
  const site = path.resolve(siteArg);
  const state = { bytesSent: 0, requests: [] };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    state.requests.push(name);
    if (name === 'test.html') {
      const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8')
        .replace('<head>', '<head>\n<script>var skyguardTestSwitches = true;</script>');
      res.writeHead(200, { 'Content-Type': types['.html'], 'Cache-Control': 'no-store' });
      res.end(page);
      state.bytesSent += page.length;
      return;
    }
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    if (name === 'service-worker.js') headers['Cache-Control'] = 'no-cache';
    let sent = file;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz')) {
      sent = file + '.gz';
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    const stat = fs.statSync(sent);
    headers['Last-Modified'] = stat.mtime.toUTCString();
    if (req.headers['if-modified-since'] === headers['Last-Modified']) { res.writeHead(304); res.end(); return; }
    headers['Content-Length'] = stat.size;
    state.bytesSent += headers['Content-Length'];
    res.writeHead(200, headers);
    fs.createReadStream(sent).pipe(res);
  });
  await new Promise(r => server.listen(port, '127.0.0.1', r));
  const bound = server.address().port;
  return {
    base: `http://127.0.0.1:${bound}/`,
    port: bound,
    get bytesSent() { return state.bytesSent; },
    requests: state.requests,
    resetCounts() { state.bytesSent = 0; state.requests.length = 0; },
    // Closes the open connections too: a page that reloads then has no server to reach.
    stop() { server.closeAllConnections(); return new Promise(r => server.close(r)); },
  };
}
