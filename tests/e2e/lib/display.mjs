// The X display a test file runs on. Test files run side by side (each in a process of its own)
// must not share one display: keyboard focus, the pointer, the clipboard and the window manager one
// file starts are all per display. With VELMO_E2E_OWN_DISPLAY=1 (what scripts/test sets), this
// process starts an X server of its own and points DISPLAY at it before any test runs, so programs,
// xdotool, xclip and openbox started later all land on it. Without it, the inherited DISPLAY is used
// (one file run by hand under xvfb-run).
import { spawn } from 'node:child_process';

const SCREEN = '1600x1200x24';

// Starts Xvfb on a display number it picks itself (-displayfd: no race with other servers starting
// at the same time, on this run or another one); resolves with ":N".
function startServer() {
  return new Promise((resolveDisplay, reject) => {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', SCREEN, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    });
    let written = '';
    let log = '';
    const failed = (why) => reject(new Error(`Xvfb did not start: ${why}\n${log}`));
    server.on('error', (error) => failed(error.message));
    server.on('exit', (code) => failed(`exited with ${code}`));
    server.stderr?.on('data', (d) => (log += d));
    const fd = /** @type {import('node:stream').Readable} */ (server.stdio[3]);
    fd.on('data', (d) => {
      written += d;
      if (!written.includes('\n')) return;
      // Started: the server must not keep this process alive, and goes when the process does.
      server.removeAllListeners('exit');
      server.unref();
      fd.destroy();
      server.stderr?.destroy();
      process.on('exit', () => server.kill('SIGTERM'));
      for (const signal of /** @type {const} */ (['SIGINT', 'SIGTERM'])) {
        process.once(signal, () => {
          server.kill('SIGTERM');
          process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
        });
      }
      resolveDisplay(`:${written.trim()}`);
    });
  });
}

if (process.env.VELMO_E2E_OWN_DISPLAY === '1') {
  process.env.DISPLAY = await startServer();
  delete process.env.WAYLAND_DISPLAY;
}
