-- The world list as the game asks for it.
wrk.method = "POST"
wrk.path = "/GetScoreZV.php"
wrk.body = "table=useZelvoran&limit=30"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
