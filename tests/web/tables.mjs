// Tables veldra-rate reads, as bytes: every class, the substitutions, rows
// that cannot be rated, and the CSV forms its reader takes or refuses.
const HEADER = 'temperature,humidity,wind,days_since_rain,rainfall';

function grid() {
  const lines = ['station,temperature,humidity,wind,days_since_rain,rainfall,note'];
  for (const t of [0, 3, 7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 71]) {
    for (const h of [0, 9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100]) {
      for (const w of [0, 20, 45, 200]) {
        for (const d of [0, 1, 3, 10]) {
          for (const r of [0, 5, 38.5, 80]) lines.push(`Vale,${t},${h},${w},${d},${r},`);
        }
      }
    }
  }
  return lines.join('\n') + '\n';
}

const text = (s) => new TextEncoder().encode(s);

export const TABLES = {
  'grid of readings': text(grid()),
  'quoted cells and line breaks': text(
    'station,temperature,humidity,wind,days_since_rain,rainfall,note\r\n' +
      '"Hill, North",30,20,20,0,0,"said ""dry""\r\nwith a line break"\r\n' +
      'Ridge,,20,20,3,5,empty\r\n' +
      'Ridge,30,20,20,3,1e400,overflow\r\n' +
      'Ridge,2.5,20,20,3,5,decimal\r\n' +
      'Ridge,"2,5",20,20,3,5,comma\r\n' +
      'Ridge,-5,-10,-1,-2,-3,negative\r\n',
  ),
  'bare CR line ends': text(`${HEADER}\r30,20,20,3,5\r45,5,60,20,2\r\r12,80,5,1,30`),
  'short and long rows': text(`${HEADER},note\n30,20,20,3,5\n30,20\n30,20,20,3,5,x,extra,more\n\n`),
  'other order and case, byte order mark': text(
    '\ufeffRainfall , TEMPERATURE,id,Humidity,wind,Days_Since_Rain\n5,30,1,20,20,3\n0,70,2,100,200,0\n',
  ),
  'limits and messages': text(
    `${HEADER}\n71,20,20,3,5\n30,101,20,3,5\n30,20,201,3,5\nabc,20,20,3,5\n30,20,20,3,1e-400\n 30,20,20,3,5\n`,
  ),
  'bytes that are not UTF-8': new Uint8Array([
    ...text(`${HEADER},note\n30,20,20,3,5,`), 0xff, 0xfe, 0x41, ...text('\n\xe9,20,20,3,5,x\n'),
  ]),
  'empty file': text(''),
  'header without rainfall': text('temperature,humidity,wind,days_since_rain\n30,20,20,3\n'),
  'header naming a column twice': text(`${HEADER},wind\n30,20,20,3,5,1\n`),
  'quote left open': text(`${HEADER}\n30,20,20,3,5\n"30,20,20,3,5\n`),
  'quote inside a plain cell': text(`${HEADER}\n30,2"0,20,3,5\n`),
  'two columns of one name in JSON': text(`${HEADER},note,note\n30,20,20,3,5,a,b\n`),
  'a column named like a result': text(`${HEADER},rating\n30,20,20,3,5,x\n`),
};
