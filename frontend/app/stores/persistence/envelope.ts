// The text every persisted store writes: compact JSON of {"state": <fields>, "version": 0}, keys in
// that order. There is no migration, so any other version is refused on load.

export const PERSISTED_STATE_VERSION = 0;

export interface PersistedState {
  state: Record<string, unknown>;
  version: number;
}

export function serializePersistedState(state: Record<string, unknown>): string {
  const envelope: PersistedState = { state, version: PERSISTED_STATE_VERSION };
  return JSON.stringify(envelope);
}

export type ParsedEnvelope =
  | { kind: 'ok'; state: Record<string, unknown> }
  | { kind: 'corrupt'; reason: string }
  | { kind: 'unsupported-version'; version: number };

export function isPlainRecord(value: unknown): value is Record<string, unknown> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return false;
  const proto: unknown = Object.getPrototypeOf(value);
  return proto === Object.prototype || proto === null;
}

// A record without a version is read as version 0; a record without a state holds no fields.
export function parsePersistedState(text: string): ParsedEnvelope {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch (error) {
    return { kind: 'corrupt', reason: `not JSON (${(error as Error).message})` };
  }
  if (!isPlainRecord(parsed)) return { kind: 'corrupt', reason: 'not a record' };
  const { version, state } = parsed;
  if (typeof version === 'number' && version !== PERSISTED_STATE_VERSION)
    return { kind: 'unsupported-version', version };
  if (version !== undefined && typeof version !== 'number')
    return { kind: 'corrupt', reason: 'version is not a number' };
  if (state === undefined || state === null) return { kind: 'ok', state: {} };
  if (!isPlainRecord(state)) return { kind: 'corrupt', reason: 'state is not a record' };
  return { kind: 'ok', state };
}
