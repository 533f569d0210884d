declare module 'color-name' {
  const colorNames: Readonly<Record<string, readonly [number, number, number]>>;
  export default colorNames;
}
