import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { homeEnvironment, makeHome, removeHome, velmoBinary } from './lib/app.mjs';

test('without a display the program stops with status 101 and says why', () => {
  const home = makeHome();
  try {
    const env = { ...process.env, ...homeEnvironment(home) };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const result = spawnSync(velmoBinary, [], { env, encoding: 'utf8', timeout: 20000 });
    assert.equal(result.status, 101, result.stderr);
    assert.match(result.stderr, /fatal error: error while running the application: /);
  } finally {
    removeHome(home);
  }
});
