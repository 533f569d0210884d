// The platform names the front end uses, from the name the host puts into the page.
export type Platform = 'darwin' | 'win32' | 'linux' | 'unknown';

const PLATFORMS: Readonly<Record<string, Platform>> = { macos: 'darwin', linux: 'linux', windows: 'win32' };

export function detectPlatform(hostName: () => string): Platform {
  let name: string;
  try {
    name = hostName();
  } catch {
    return 'unknown';
  }
  return Object.hasOwn(PLATFORMS, name) ? (PLATFORMS[name] ?? 'unknown') : 'unknown';
}
