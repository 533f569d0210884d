export * from './bridge';
export * from './fs';
export * as path from './path';
export * from './window';
export * from './system';
