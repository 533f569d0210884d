export * from './envelope';
export * from './stateStorage';
export * from './writeQueue';
export * from './persist';
export * from './fileStateStorage';
