// Member rows of the groups that data.js describes by a seed. Integers only
// (Park-Miller: state * 16807 stays below 2^53), so that testpage_data.py
// computes exactly the same texts; keep the two in step, draw for draw.
"use strict";

var TestpageGenerator = (function () {
  var MODULUS = 2147483647;
  var MULTIPLIER = 16807;

  function Random(seed) {
    this.state = seed % MODULUS;
    if (this.state <= 0) {
      this.state += MODULUS - 1;
    }
  }
  Random.prototype.next = function () {
    this.state = (this.state * MULTIPLIER) % MODULUS;
    return this.state;
  };
  Random.prototype.below = function (n) {
    return this.next() % n;
  };
  Random.prototype.pick = function (list) {
    return list[this.below(list.length)];
  };

  function pad2(n) {
    return n < 10 ? "0" + n : String(n);
  }

  function date(random, firstYear, years) {
    var year = firstYear + random.below(years);
    var month = 1 + random.below(12);
    var day = 1 + random.below(28);
    return year + "/" + pad2(month) + "/" + pad2(day);
  }

  // Cells of member i (1-based): 序号, 头像, 群名片, 昵称, QQ号, 性别, Q龄, 入群时间, 最后发言.
  function member(random, pools, i) {
    var card = random.pick(pools.surnames) + random.pick(pools.given);
    if (random.below(2) === 1) {
      card += random.pick(pools.given);
    }
    card += random.pick(pools.cardTags);
    var nick = random.pick(pools.nicknames);
    if (random.below(3) === 0) {
      nick += String(random.below(100));
    }
    // Rising by at least one step per member, so numbers never repeat.
    var qq = String(100000 + i * 104729 + random.below(104729));
    var gender = random.pick(pools.genders);
    var qage = String(1 + random.below(15)) + "年";
    var joined = date(random, 2012, 11);
    var lastSpoke = date(random, 2023, 2);
    return [String(i), "", card, nick, qq, gender, qage, joined, lastSpoke];
  }

  function rows(generate, pools) {
    var random = new Random(generate.seed);
    var out = [];
    for (var i = 1; i <= generate.count; i++) {
      out.push(member(random, pools, i));
    }
    return out;
  }

  // Milliseconds each batch after the first takes to arrive: fixed when
  // lowest and highest are equal, else drawn from the range, draw for draw
  // as testpage_data.batch_latencies() does.
  function latencies(seed, lowest, highest) {
    var random = new Random(seed);
    return function () {
      return lowest === highest ? lowest : lowest + random.below(highest - lowest + 1);
    };
  }

  return { rows: rows, latencies: latencies };
})();
