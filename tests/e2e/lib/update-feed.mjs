// A signed release served on loopback, for the updater's tests and benchmark.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const TARGET = `linux-${process.arch === 'x64' ? 'x86_64' : process.arch === 'arm64' ? 'aarch64' : process.arch}`;

// A signing key, an archive holding one file, and its minisign signature with the version trusted.
export function makeRelease(dir, version, programBytes, signedVersion = version) {
  execFileSync('minisign', ['-G', '-W', '-f', '-p', join(dir, 'key.pub'), '-s', join(dir, 'key.sec')], {
    stdio: 'ignore',
  });
  writeFileSync(join(dir, 'velmo'), programBytes);
  execFileSync('tar', ['-czf', join(dir, 'update.tar.gz'), '-C', dir, 'velmo']);
  execFileSync(
    'minisign',
    ['-S', '-s', join(dir, 'key.sec'), '-m', join(dir, 'update.tar.gz'), '-t', `version:${signedVersion}`],
    { stdio: 'ignore' },
  );
  return {
    publicKey: Buffer.from(readFileSync(join(dir, 'key.pub'))).toString('base64'),
    archive: readFileSync(join(dir, 'update.tar.gz')),
    signature: Buffer.from(readFileSync(join(dir, 'update.tar.gz.minisig'))).toString('base64'),
  };
}

export async function serveFeed(version, release, { tamper = false } = {}) {
  const requests = [];
  const server = createServer((req, res) => {
    requests.push(req.url);
    const port = /** @type {import('node:net').AddressInfo} */ (server.address()).port;
    if (req.url === '/releases/latest.json') {
      res.setHeader('content-type', 'application/json');
      res.end(
        JSON.stringify({
          version,
          notes: 'Fixes',
          pub_date: '2026-12-01T00:00:00Z',
          platforms: {
            [TARGET]: { url: `http://127.0.0.1:${port}/update.tar.gz`, signature: release.signature },
          },
        }),
      );
    } else if (req.url === '/update.tar.gz') {
      const bytes = Buffer.from(release.archive);
      if (tamper) bytes[bytes.length - 10] ^= 1;
      res.end(bytes);
    } else {
      res.statusCode = 404;
      res.end();
    }
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', () => r(undefined)));
  return {
    server,
    requests,
    feed: `http://127.0.0.1:${/** @type {import('node:net').AddressInfo} */ (server.address()).port}/releases/latest.json`,
  };
}
