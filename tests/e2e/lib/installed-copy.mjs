// A copy of the test build in an install folder of its own, started against a signed release on a
// loopback feed: what the updater's checks replace and restart.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchApp, makeHome, removeHome, velmoBinary } from './app.mjs';
import { makeRelease, serveFeed } from './update-feed.mjs';

// `version` is what the feed offers; options: `signedVersion` (signed into the archive) and
// `tamper` (a byte of the served archive flipped). The new "program" leaves a mark when started, so
// a restart into it can be seen: its arguments in `<dir>/restarted`.
export async function withInstalledCopy(version, options, body) {
  const dir = mkdtempSync(join(tmpdir(), 'velmo-update-'));
  const installed = join(dir, 'install', 'velmo');
  mkdirSync(join(dir, 'install'));
  copyFileSync(velmoBinary, installed);
  execFileSync('chmod', ['755', installed]);
  const newProgram = `#!/bin/sh\necho "$@" > '${join(dir, 'restarted')}'\n`;
  const release = makeRelease(dir, version, newProgram, options.signedVersion ?? version);
  const feed = await serveFeed(version, release, options);
  const home = makeHome();
  const app = await launchApp({
    home,
    binary: installed,
    args: [`--update-feed=${feed.feed}`, `--update-pubkey=${release.publicKey}`],
  });
  try {
    await body({
      app,
      home,
      dir,
      installed,
      newProgram,
      requests: feed.requests,
      original: readFileSync(velmoBinary),
    });
  } finally {
    await app.stop().catch(() => {});
    feed.server.close();
    removeHome(home);
    rmSync(dir, { recursive: true, force: true });
  }
}
