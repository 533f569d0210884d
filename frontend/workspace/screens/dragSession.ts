// Dragging documents from the file browser onto a folder. A drop is accepted only for a drag that
// started in this window: each drag gets a fresh random token, kept here and carried in the drag
// data; a drop whose token does not match (a drag from another program or window, a crafted
// payload) moves nothing. The paths moved are the ones recorded at drag start, never the ones the
// drop carries.

export const PATHS_TYPE = 'application/json';
export const TOKEN_TYPE = 'application/x-velmo-drag';

interface ActiveDrag {
  token: string;
  paths: string[];
}

let active: ActiveDrag | null = null;

function newToken(): string {
  const bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

export interface DragData {
  setData(type: string, text: string): void;
  getData(type: string): string;
  effectAllowed: string;
}

// Starts a drag of `paths`: the data carries the path list (for readers of the plain form) and the token.
export function beginDrag(data: DragData, paths: readonly string[]): void {
  active = { token: newToken(), paths: [...paths] };
  data.setData(PATHS_TYPE, JSON.stringify(active.paths));
  data.setData(TOKEN_TYPE, active.token);
  data.effectAllowed = 'move';
}

export function endDrag(): void {
  active = null;
}

// The paths of a drop, or null when the drop did not come from a drag of this window.
export function acceptDrop(data: Pick<DragData, 'getData'>): string[] | null {
  if (!active) return null;
  const token = data.getData(TOKEN_TYPE);
  if (!token || token !== active.token) return null;
  // One drag moves once.
  const { paths } = active;
  active = null;
  return paths;
}
