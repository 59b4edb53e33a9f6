-- Uploads of the seeded players (bench-player-0 .. -99999) as the game sends them: the
-- player's own name, avatar and country, a new score for a random one and one race won, so
-- that every upload changes its row (one that changes nothing writes nothing, and would
-- flatter the figures).
local countries = {"VN", "FR", "US", "DE", "BR", "IN", "JP", "EG", "SA", "ES",
                   "IT", "GB", "MX", "ID", "TR", "KR", "PL", "NG", "TH", "CN"}
local headers = {["Content-Type"] = "application/x-www-form-urlencoded"}

request = function()
  local i = math.random(0, 99999)
  local body = "table=useZelvoran&idUser=bench-player-" .. i .. "&name=Player%20" .. i ..
               "&avatar=https%3A%2F%2Fimg.example.org%2Favatars%2F" .. i .. ".png" ..
               "&score=" .. math.random(0, 2000000) .. "&country=" .. countries[i % 20 + 1] ..
               "&win=1&lose=0&fail=0"
  return wrk.format("POST", "/PostScoreZV.php", headers, body)
end
