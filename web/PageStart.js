// When the window is there to type into, for whoever measures the page's
// start (bench/web.sh): a mark on the page's own timeline.
Module['postRun'] = function() {
  if (typeof performance !== 'undefined' && performance.mark) performance.mark('horvande-ready');
};
