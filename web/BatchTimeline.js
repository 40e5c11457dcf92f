// The many-values part's timeline: the values per period as bars, the
// busiest marked.

// Counts per period as bars, the busiest marked; its text alternative names
// the span and the busiest period, its count written as every number of
// the page is.
function horvandeBatchDrawTimeline(summary) {
  var figure = horvandeBatchElement('timeline-part');
  var svg = horvandeBatchElement('timeline');
  var bins = summary.bins;
  svg.textContent = '';
  figure.hidden = bins.length === 0;
  if (!bins.length) return;
  var most = Math.max.apply(null, bins.map(function(bin) {
    return bin[1];
  }));
  var width = 10, height = 60;
  svg.setAttribute('viewBox', '0 0 ' + bins.length * width + ' ' + height);
  // The bars go in together: one change to the page, not hundreds.
  var bars = document.createDocumentFragment();
  bins.forEach(function(bin, index) {
    var bar = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
    var tall = bin[1] ? Math.max(1, Math.round(bin[1] / most * height)) : 0;
    bar.setAttribute('x', index * width + 1);
    bar.setAttribute('width', width - 2);
    bar.setAttribute('y', height - tall);
    bar.setAttribute('height', tall);
    if (index === summary.busiest) bar.setAttribute('class', 'busiest');
    var title = document.createElementNS('http://www.w3.org/2000/svg', 'title');
    title.textContent = bin[0] + ': ' + horvandeBatchNumber(bin[1]);
    bar.appendChild(title);
    bars.appendChild(bar);
  });
  svg.appendChild(bars);
  var busiest = bins[summary.busiest];
  horvandeBatchElement('timeline-text').textContent = horvandeBatchSay(
      'timeline' + summary.period,
      [bins[0][0], bins[bins.length - 1][0], busiest[0], horvandeBatchNumber(busiest[1])]);
  horvandeBatchElement('first-period').textContent = bins[0][0];
  horvandeBatchElement('last-period').textContent = bins[bins.length - 1][0];
}
